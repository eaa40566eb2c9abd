#pragma once

#include "common/ClipCommon.h"

namespace tovinka::scenes {

// The camera test's tap target (developer builds only): a clip with one text field, `test`.
class DummyObject : public common::ClipCommon {
public:
    static constexpr const char* TEXT = "ABCDDD";
    DummyObject();
};

}  // namespace tovinka::scenes
