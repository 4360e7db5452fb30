/*
 * Tints the washer's particles once, when it awakes: water by how often the stage list has been
 * played through, foam by the dirt object's colour. A later change of level or foam colour does
 * not reach particles through this code.
 */
#include "game/stage/WasherEffect.h"

#include "engine/scene/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/save/GameSaveData.h"
#include "game/stage/DirtObject.h"
#include "game/stage/StageListManager.h"

namespace game {

std::optional<eng::Color> WasherEffect::WaterColorOf(int colorIndex) {
    switch (static_cast<WaterColor>(colorIndex)) {
        case WaterColor::GREEN: return eng::Color(0.0f, 0.67f, 0.02f, 1.0f);
        case WaterColor::YELLOW: return eng::Color(1.0f, 0.78f, 0.0f, 1.0f);
        case WaterColor::PINK: return eng::Color(0.72f, 0.04f, 0.75f, 1.0f);
        case WaterColor::ORANGE: return eng::Color(0.67f, 0.04f, 0.0f, 1.0f);
        default: return std::nullopt;
    }
}

// With 20 stages, levels 1 to 20 give 0 and level 21 gives 1. An empty list gives 0 and avoids
// dividing by zero.
int WasherEffect::LoopOf(int level, int stageCount) { return stageCount > 0 ? (level - 1) / stageCount : 0; }

void WasherEffect::Awake() {
    washerParticles_.clear();
    for (const auto& p : particlePainters) washerParticles_.push_back(p);

    const GameManager* gm = GameManager::Instance();
    // The skin selection screen keeps the particles' own colours.
    if (gm && gm->CurrentState() == GameManager::SKIN_SELECT) return;
    const StageListManager* stages = StageListManager::Instance();
    const int m = LoopOf(GameSaveData::LevelInRange(GameSaveData::GetHighLevel()), stages ? stages->GetNum() : 0);
    // Wraps round, so the colours repeat after MAX loops, while playThrough keeps the full count.
    colorIndex = m % static_cast<int>(WaterColor::MAX);
    playThrough = m;
    // Colour 0 leaves water untinted; foam goes on, since its colour does not depend on the loop.
    if (colorIndex == 0 && !isFoam) return;
    for (eng::ParticleSystem* ps : gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true)) Recolor(ps);
}

void WasherEffect::Recolor(eng::ParticleSystem* ps) const {
    if (isFoam) {
        const DirtObject* dirt = dirtObj.Get();
        if (!dirt || dirt->foamColor == DirtObject::FoamColor::WHITE) return;
        // Only the named colours tint; a value past the table stays white foam.
        const int v = static_cast<int>(dirt->foamColor);
        if (v < 1 || v > 5) return;
        ps->startColor = eng::ColorRange(dirt->GetFoamColor());
        return;
    }
    if (const auto c = WaterColorOf(colorIndex)) ps->startColor = eng::ColorRange(*c);
}

}  // namespace game
