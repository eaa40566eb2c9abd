#pragma once

namespace tovinka::interfaces {

// Something that releases what it owns; the object is not used afterwards.
class IFDisposable {
public:
    virtual ~IFDisposable() = default;
    virtual void dispose() = 0;
};

}  // namespace tovinka::interfaces
