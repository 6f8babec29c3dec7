/*
 * Copies three fill amounts per frame from a per-weapon array into the panel's bars. The index
 * comes from the static counter of Button_Which_Show_Weapon_OneByOne, so Update checks it against
 * the list that is live before Range turns it into an array. Nothing is cached, so a changed index
 * shows at the next update.
 */
#include "game/showcase/WeaponInfo.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"
#include "game/showcase/Button_Which_Show_Weapon_OneByOne.h"

namespace game {

// Does no bounds check: the caller must pass 0 to 15. It returns a reference to the member array,
// so nothing is copied; index 4 gives Weapon5Range.
const std::vector<float>& WeaponInfo::Range(int index) const {
  const std::vector<float>* ranges[] = {&Weapon1Range,  &Weapon2Range,  &Weapon3Range,  &Weapon4Range,
                                        &Weapon5Range,  &Weapon6Range,  &Weapon7Range,  &Weapon8Range,
                                        &Weapon9Range,  &Weapon10Range, &Weapon11Range, &Weapon12Range,
                                        &Weapon13Range, &Weapon14Range, &Weapon15Range, &Weapon16Range};
  return *ranges[index];
}

void WeaponInfo::Update() {
  const int c = Button_Which_Show_Weapon_OneByOne::CounterForWeapon;
  // The pistol and rifle lists are shorter; past them the bars keep what they show.
  const int last = Button_Which_Show_Weapon_OneByOne::PrimaryListLive() ? 15 : 6;
  // While the primary list is not live, index 6 still reads Weapon7Range, but 7 returns here. With
  // it live, 15 is the last entry of Range's table.
  if (c < 0 || c > last) return;
  const std::vector<float>& values = Range(c);
  // A weapon set up with fewer than three values keeps the bars as they are.
  if (values.size() < 3) return;
  Bar1->SetFillAmount(values[0]);
  Bar2->SetFillAmount(values[1]);
  Bar3->SetFillAmount(values[2]);
}

KESTREL_COMPONENT(WeaponInfo, Behaviour) {
  t.Field("Bar1", &WeaponInfo::Bar1);
  t.Field("Bar2", &WeaponInfo::Bar2);
  t.Field("Bar3", &WeaponInfo::Bar3);
  t.Field("Weapon1Range", &WeaponInfo::Weapon1Range);
  t.Field("Weapon2Range", &WeaponInfo::Weapon2Range);
  t.Field("Weapon3Range", &WeaponInfo::Weapon3Range);
  t.Field("Weapon4Range", &WeaponInfo::Weapon4Range);
  t.Field("Weapon5Range", &WeaponInfo::Weapon5Range);
  t.Field("Weapon6Range", &WeaponInfo::Weapon6Range);
  t.Field("Weapon7Range", &WeaponInfo::Weapon7Range);
  t.Field("Weapon8Range", &WeaponInfo::Weapon8Range);
  t.Field("Weapon9Range", &WeaponInfo::Weapon9Range);
  t.Field("Weapon10Range", &WeaponInfo::Weapon10Range);
  t.Field("Weapon11Range", &WeaponInfo::Weapon11Range);
  t.Field("Weapon12Range", &WeaponInfo::Weapon12Range);
  t.Field("Weapon13Range", &WeaponInfo::Weapon13Range);
  t.Field("Weapon14Range", &WeaponInfo::Weapon14Range);
  t.Field("Weapon15Range", &WeaponInfo::Weapon15Range);
  t.Field("Weapon16Range", &WeaponInfo::Weapon16Range);
}

}  // namespace game
