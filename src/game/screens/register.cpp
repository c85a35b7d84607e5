// The component types of the screens.
#include "engine/registry.h"
#include "game/screens/ActiveSkillImage.h"
#include "game/screens/ChangeLanguage.h"
#include "game/screens/ImageCD.h"
#include "game/screens/InformationView.h"
#include "game/screens/Language.h"
#include "game/screens/MainView.h"
#include "game/screens/SaveNoticeView.h"
#include "game/screens/SetView.h"
#include "game/screens/ShopView.h"
#include "game/screens/TextChanged.h"

void RegisterScreenTypes(engine::Registry& registry) {
  RegisterMainView(registry);
  RegisterImageCD(registry);
  RegisterLanguage(registry);
  RegisterChangeLanguage(registry);
  RegisterTextChanged(registry);
  RegisterSetView(registry);
  RegisterInformationView(registry);
  RegisterActiveSkillImage(registry);
  RegisterSaveNoticeView(registry);
  RegisterShopView(registry);
}
