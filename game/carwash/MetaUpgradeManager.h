// The upgrade dialog of the shop, opened from the upgrade spot. It sells four
// upgrades in levels (wash speed, number of cars, wash quality, employment),
// each level for meta points and main-game coins together. After a purchase
// the dialog steps aside while the camera shows what changed (the lanes
// speeding up, a new lane, upgraded washers, a new employee) and then comes
// back. While it is open the character stands, the employees pause and the
// camera stays where it is.
#pragma once

#include <array>

#include "engine/scene/GameObject.h"
#include "game/core/SingletonCustom.h"
#include "game/save/MetaGameParameters.h"

namespace game {

class ProgressBar;

class MetaUpgradeManager : public SingletonCustom<MetaUpgradeManager> {
public:
    enum RowType : int { CAR_WASH_SPEED = 0, NUMBER_OF_CARS = 1, CAR_WASH_QUALITY = 2, EMPLOYMENT = 3, ROW_NUM = 4 };

    // The camera show: the shop camera zooms out from this size to that one,
    // holds, and comes back to where it was.
    static constexpr float SHOW_SIZE_FROM = 10, SHOW_SIZE_TO = 30;
    static constexpr float SHOW_ZOOM_TIME = 0.2f, SHOW_RETURN_DELAY = 3.5f;
    // The employee show: the camera goes to the new employee and back to the character.
    static constexpr float SHOW_MOVE_TIME = 0.2f, SHOW_EMPLOYEE_HOLD = 2.0f;
    // The price lines of a row with one price only sit in the middle.
    static constexpr float PRICE_LINE_OFFSET = 20;

    // One row of the dialog: its level bar, the two prices (each under its own
    // parent, both under one price block) and the mark shown at the top level.
    struct Row {
        eng::Ref<ProgressBar> bar;
        eng::Ref<eng::Component> metaPriceText;
        eng::Ref<eng::Component> priceText;
        eng::Ref<eng::GameObject> maxText;
        // Buys the next level.
        eng::Ref<eng::GameObject> button;
    };

    eng::Ref<eng::GameObject> rootObj;
    // Hidden while a purchase is being shown.
    eng::Ref<eng::GameObject> tempHideObj;
    // Dims the rest of the dialog while the tutorial asks for a wash-speed upgrade.
    eng::Ref<eng::GameObject> tutorialFadeObj;
    std::array<Row, ROW_NUM> rows;
    eng::Ref<eng::GameObject> closeButton;

    void Show();
    void Hide();
    bool IsOpenDialog() const;
    // The dialog of the running shop is open (false when there is none).
    static bool IsOpen();
    // A purchase is being shown (the dialog stays open, stepped aside).
    bool IsShowing() const { return showing_; }

    void UpdateCarWashSpeed() { UpdateRow(CAR_WASH_SPEED); }
    void UpdateNumberOfCars() { UpdateRow(NUMBER_OF_CARS); }
    void UpdateCarWashQuality() { UpdateRow(CAR_WASH_QUALITY); }
    void UpdateEmployment() { UpdateRow(EMPLOYMENT); }

    void ClickCloseButton();
    void ClickUpgradeCarWashSpeed();
    void ClickUpgradeNumberOfCars();
    void ClickUpgradeCarWashQuality();
    void ClickUpgradeEmployment();
    // Pays a purchase and writes both balances on screen.
    void UsePoint(int _useMetaPoint, int _usePoint);

    // A row's saved level, its number of levels and its price at level `_level`.
    static int Level(RowType _row);
    static int Levels(RowType _row);
    static MetaGameParameters::PriceRow Price(RowType _row, int _level);
    // The next level of the row is for sale and both balances cover it.
    static bool CanBuy(RowType _row);

protected:
    void OnEnable() override;

private:
    void UpdateRow(RowType row);
    // The common part of the four purchases; false when nothing was bought.
    bool Buy(RowType row);
    void CameraShow();
    void EmployeeShow(int level);
    void EndShow();

    bool showing_ = false;
};

}  // namespace game
