#pragma once

#include <cstdint>

#include "common/BaseClass.h"

namespace tovinka::data {

class FieldManager;
class IFFactoryAreaClip;
class IFFieldView;

// The factory district (area 6): holds the workshop lane's level, how many workshops are open from
// socks on before the first closed one, and shows it on the district's two clips.
class FactoryArea : public common::BaseClass {
public:
    explicit FactoryArea(FieldManager& manager);

    // Takes the lane's level from the player state.
    void initialize();
    // A non-zero level replaces the stored one; attached clips show the level.
    void update(uint32_t newLevel = 0);
    void setClips(IFFieldView& field);
    void removeClips();
    void dispose() override;

    uint32_t level = 0;
    IFFactoryAreaClip* mcFront = nullptr;
    IFFactoryAreaClip* mcBack = nullptr;
    bool hasClip = false;

private:
    FieldManager* manager;
};

}  // namespace tovinka::data
