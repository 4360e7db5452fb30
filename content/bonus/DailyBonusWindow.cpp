// The daily bonus window: four rows of four gifts (coins, backgrounds and
// crushers from content/data/daily_bonus.json), each with its day number and
// the tick it gets once collected, the pulsing frame over the next gift, the
// countdown to the next claim, the GET control, the video control under its
// shade, and the close control.
#include <string>

#include "content/bonus/BonusContent.h"
#include "content/bonus/BonusData.h"
#include "content/bonus/BonusWidgets.h"
#include "content/ui/CoinFlight.h"
#include "content/ui/Widgets.h"
#include "engine/app/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/DailyItem.h"
#include "game/stage/MainScene.h"
#include "game/ui/SpriteButtonController.h"

namespace content::bonus {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using namespace content::ui;

namespace {

constexpr int kColumns = 4;
constexpr float kCellW = 150, kCellH = 168;
// The height of the first row's centre. The fourth row is at 295 - 3 * 168 = -209 and its cards
// end at -287, just above the countdown caption at -310.
constexpr float kGridTop = 295;
const Color kInk = Color::Bytes(58, 66, 96);

// Groups the digits in threes for display.
std::string Amount(int coins) {
    std::string s = std::to_string(coins);
    // Works from the right, so an inserted comma does not shift the places still to come: 1234567
    // gets one at 4, then at 1, giving 1,234,567. Stopping above 0 keeps 500 from starting with a
    // comma.
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
    return s;
}

// Builds one card of the grid with its component. `index` counts from 0 and sets both the place
// and the day number shown, so the order of the data file is the order of the days.
game::DailyItem* MakeGift(const DailyGift& gift, int index, Transform* parent) {
    // Columns are centred on the panel: index 5 is column 1 of row 1, so x is (1 - 1.5) * 150 =
    // -75 and y is 295 - 168 = 127.
    const float x = (index % kColumns - (kColumns - 1) * 0.5f) * kCellW;
    const float y = kGridTop - static_cast<float>(index / kColumns) * kCellH;
    GameObject* cell = GameObject::Create("Gift" + std::to_string(index + 1), parent);
    cell->transform()->SetLocalPosition({x, y, -1});
    auto* item = cell->AddComponent<game::DailyItem>();
    item->dailyItem = gift.kind;
    item->num = gift.num;
    Transform* c = cell->transform();
    MakeSliced("Card", "skin_button_frame", {138, 156}, {0, 0, 0}, c, kPanelOrder + 2);
    MakeLabel("Day", "DAY " + std::to_string(index + 1), 24, {0, 56, -1}, c, kPanelOrder + 3, kInk);
    switch (gift.kind) {
        case game::DailyItem::COIN:
            MakeSprite("Coin", "icon_coin", {0, 4, -1}, c, kPanelOrder + 3, 0.7f);
            MakeOutlinedLabel("Amount", Amount(gift.num), 28, {0, -48, -2}, c, kPanelOrder + 4,
                              Color::Bytes(255, 226, 90));
            break;
        case game::DailyItem::BG:
            // The gift holds a place among the daily backgrounds, not a picture number, so BGNo
            // converts it before the sprite name is put together. Crushers go through WasherNo in
            // the same way.
            MakeSprite("Picture", "bg_icon_" + std::to_string(game::DailyItem::BGNo(gift.num)), {0, -8, -1}, c,
                       kPanelOrder + 3, 0.62f);
            break;
        case game::DailyItem::WASHER:
            MakeSprite("Picture", "crusher_icon_" + std::to_string(game::DailyItem::WasherNo(gift.num)), {0, -8, -1},
                       c, kPanelOrder + 3, 0.62f);
            break;
    }
    // Collected: the card greys over and the tick sits on it.
    GameObject* tick = GameObject::Create("Collected", c);
    // Nearer the camera than the card's contents, which reach z -2, and drawn over them by the
    // orders below.
    tick->transform()->SetLocalPosition({0, 0, -3});
    eng::SlicedSprite* shade = MakeSliced("Shade", "white_rounded_rect", {138, 156}, {0, 0, 0}, tick->transform(),
                                          kPanelOrder + 5);
    // Partly transparent, so the gift can still be made out under the shade.
    shade->SetColor(Color(0.2f, 0.22f, 0.3f, 0.45f));
    MakeSprite("Tick", "icon_check", {22, -18, -1}, tick->transform(), kPanelOrder + 6, 0.9f);
    tick->SetActive(false);
    item->checkObj = tick;
    return item;
}

}  // namespace

// `main` must not be null, as the finished component is stored in it at the end. The component
// sits on the holder and the window is a child of it, so hiding the window does not switch off the
// component's own object.
void BuildDailyBonus(game::MainScene* main, Transform* contentRoot) {
    GameObject* holder = GameObject::Create("DailyBonus", contentRoot);
    auto* daily = holder->AddComponent<game::DailyBonus>();
    daily->debugAddHours = eng::Settings::GetInt("daily_bonus_add_hours", 0);
    // The click handlers outlive this function, so they hold a Ref and test it on each click
    // instead of keeping a bare pointer.
    eng::Ref<game::DailyBonus> self = daily;
    Window w = MakeWindow("DailyBonusWindow", holder->transform(), {700, 1020}, "DAILY BONUS");
    daily->obj = w.root;
    Transform* p = w.panel;

    // With faulty data the window is still built, but its list of gifts stays empty.
    if (const BonusData* data = GameBonusData())
        for (size_t i = 0; i < data->dailyGifts.size(); ++i)
            daily->itemList.emplace_back(MakeGift(data->dailyGifts[i], static_cast<int>(i), p));

    // Drawn above the shade and tick of a collected gift, which use kPanelOrder + 5 and + 6. It
    // starts at the height of the first row, in the middle.
    eng::SlicedSprite* frame = MakeSliced("GetFrame", "select_frame", {150, 168}, {0, kGridTop, -5}, p,
                                          kPanelOrder + 7);
    daily->getFrame = frame->gameObject();

    MakeLabel("NextGift", "NEXT GIFT IN", 30, {0, -310, -1}, p, kPanelOrder + 2, kInk);
    daily->dayTimeText = MakeOutlinedLabel("Countdown", "00:00:00", 50, {0, -350, -1}, p, kPanelOrder + 2);

    // Makes a control that passes its click on to the component. `call` is copied into the handler
    // because the argument is gone by the time of a click.
    auto button = [&](const char* name, const char* sprite, Vector3 pos, float scale, auto call) {
        return MakeButton(name, sprite, pos, p, kPanelOrder + 8,
                          [self, call] {
                              if (game::DailyBonus* d = self.Get()) call(*d);
                          },
                          scale)
            ->gameObject();
    };
    daily->okButton = button("OkButton", "button_get_English", {0, -448, -2}, 1.0f,
                             [](game::DailyBonus& d) { d.ClickOk(); });
    // Shares its place with the GET control, so the two are meant to be shown in turn.
    GameObject* video = button("RewardButton", "button_video_English", {0, -448, -2}, 1.0f,
                               [](game::DailyBonus& d) { d.ClicRewardButton(); });
    daily->rewardButton = video;
    // A child of the video control, so it is shown, hidden and moved with it. One order higher and
    // nearer the camera, it covers the picture.
    eng::SlicedSprite* fade = MakeSliced("RewardFade", "white_rounded_rect", {330, 136}, {0, 0, -1}, video->transform(),
                                         kPanelOrder + 9);
    fade->SetColor(Color(0.25f, 0.27f, 0.35f, 0.6f));
    daily->rewardFade = fade->gameObject();
    // Its centre is at -560, below the panel's lower edge at -510. It does the same as the close
    // control, through ClickClose, and starts hidden.
    GameObject* noThanks = button("NoThanksButton", "button_no_thanks_English", {0, -560, -2}, 0.9f,
                                  [](game::DailyBonus& d) { d.ClickClose(); });
    noThanks->SetActive(false);
    daily->noThanksButton = noThanks;
    daily->returnButton = button("ReturnButton", "button_close", {300, 485, -3}, 0.85f,
                                 [](game::DailyBonus& d) { d.ClickClose(); });

    daily->giftCoinAnimTemplate = MakeCoinBurstPrefab("DailyCoinBurst");
    daily->coinMoveAnchor = CoinCounterIcon();
    main->dailyBonus = daily;
}

}  // namespace content::bonus
