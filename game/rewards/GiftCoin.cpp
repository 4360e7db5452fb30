/*
 * Writes a gift's amount into its label, so 500 reads "500P".
 */
#include "game/rewards/GiftCoin.h"

#include <string>

#include "engine/scene/Texted.h"

namespace game {

void GiftCoin::SetPoint(int _point) {
    if (auto* t = dynamic_cast<eng::Texted*>(pointText.Get())) t->SetText(std::to_string(_point) + "P");
}

}  // namespace game
