/*
 * Turns the loaded catalogue data into named object templates and into the lists of the managers
 * that offer them. A template and its list entry are tied together by name alone, and both names
 * come from the same index in the data. Registration runs first, and its result decides whether
 * the lists are filled. The order tables are handed over as they are.
 */
#include "content/stage/Catalogues.h"

#include "content/stage/Backgrounds.h"
#include "content/stage/CatalogueData.h"
#include "content/stage/Crushers.h"
#include "content/ui/Widgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/stage/BGListManager.h"
#include "game/stage/CrusherListManager.h"
#include "game/stage/CutomCharacterList.h"

namespace content::stage {

using eng::GameObject;
using eng::Transform;

bool RegisterCatalogueTemplates() {
    const CatalogueData* data = GameCatalogues();
    if (!data) return false;
    // The builders copy what they need: the data lives for the whole run anyway.
    for (size_t i = 0; i < data->crushers.size(); ++i)
        eng::Templates::Register(CrusherTemplateName(static_cast<int>(i)), [data, i](Transform* parent) {
            // The lambda runs later, when a template is built, so it holds the pointer and its own
            // copy of i; a reference to the loop counter would be dead by then.
            return BuildCrusher(data->crushers[i], parent);
        });
    for (size_t i = 0; i < data->backgrounds.size(); ++i)
        eng::Templates::Register(BackgroundTemplateName(static_cast<int>(i)), [data, i](Transform* parent) {
            return BuildBackdrop(data->backgrounds[i].backdrop, parent);
        });
    for (size_t i = 0; i < data->bossBackdrops.size(); ++i)
        eng::Templates::Register(BossBackgroundTemplateName(static_cast<int>(i)), [data, i](Transform* parent) {
            return BuildBackdrop(data->bossBackdrops[i], parent, true);
        });
    eng::Templates::Register("BackGroundObj", BuildBackGroundObj);
    return true;
}

void BuildCatalogues(Transform* parent) {
    const bool ok = RegisterCatalogueTemplates();
    const CatalogueData* data = ok ? GameCatalogues() : nullptr;
    InstallCatalogueCounts();

    // All three managers are created before the data check, so they exist, with nothing added,
    // even when registration fails.
    auto* crushers = GameObject::Create("CrusherListManager", parent)->AddComponent<game::CrusherListManager>();
    auto* bgs = GameObject::Create("BGListManager", parent)->AddComponent<game::BGListManager>();
    auto* characters = GameObject::Create("CutomCharacterList", parent)->AddComponent<game::CutomCharacterList>();
    if (!data) return;

    for (size_t i = 0; i < data->crushers.size(); ++i) {
        const CrusherEntry& c = data->crushers[i];
        // Entries are appended in data order, so position i in the list names the template
        // registered for crusher i.
        crushers->crushers.push_back({CrusherTemplateName(static_cast<int>(i)), c.price, c.category});
    }
    crushers->washerOrderInsertData = data->crusherOrder;

    for (size_t i = 0; i < data->backgrounds.size(); ++i) {
        const BackgroundEntry& b = data->backgrounds[i];
        bgs->BGList.push_back({BackgroundTemplateName(static_cast<int>(i)), b.price, b.isRewardedVideo, b.isDailyBonus,
                               {ui::AtlasOf(b.previewSprite), b.previewSprite},
                               {ui::AtlasOf(b.iconSprite), b.iconSprite}});
    }
    // Boss backdrops are listed by template name alone, with no price or preview.
    for (size_t i = 0; i < data->bossBackdrops.size(); ++i)
        bgs->bossMaterial.push_back(BossBackgroundTemplateName(static_cast<int>(i)));
    bgs->skinOrderInsertData = data->backgroundOrder;

    characters->customFont = data->customFont;
}

}  // namespace content::stage
