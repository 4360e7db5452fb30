// Tints a water or foam spray when it is made. Water takes its colour from the
// level loop: m = (level - 1) / stage count passes through the stage list,
// colour index m mod 5 (BLUE keeps the spray's own colour, then GREEN, YELLOW,
// PINK, ORANGE), so the water changes with every loop and is blue again every
// fifth. Foam takes the foam colour of the dirt object it belongs to (WHITE
// keeps its own). The spray's systems and those below them are tinted. In the
// skin shop nothing is tinted.
//
// A paint package would hand the spray's particles to painters; here each
// painter is its particle system, and washerParticles lists them in order.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class DirtObject;

class WasherEffect : public eng::Behaviour {
public:
    enum class WaterColor : int32_t { BLUE = 0, GREEN = 1, YELLOW = 2, PINK = 3, ORANGE = 4, MAX = 5 };

    // The water colour of a colour index, or nothing for BLUE (and outside the table).
    static std::optional<eng::Color> WaterColorOf(int colorIndex);
    // The loop number m of a level with `stageCount` stages (0 without stages).
    static int LoopOf(int level, int stageCount);

    std::vector<eng::Ref<eng::ParticleSystem>> particlePainters;
    bool isFoam = false;
    eng::Ref<DirtObject> dirtObj;
    int colorIndex = 0;
    int playThrough = 0;

    const std::vector<eng::Ref<eng::ParticleSystem>>& washerParticles() const { return washerParticles_; }
    void SetWasherParticles(std::vector<eng::Ref<eng::ParticleSystem>> v) { washerParticles_ = std::move(v); }

protected:
    void Awake() override;

private:
    void Recolor(eng::ParticleSystem* ps) const;
    std::vector<eng::Ref<eng::ParticleSystem>> washerParticles_;
};

}  // namespace game
