// The component types of the screens.
#include "engine/registry.h"
#include "game/screens/ActiveSkillImage.h"
#include "game/screens/AwardView.h"
#include "game/screens/ButtonSound.h"
#include "game/screens/ChangeLanguage.h"
#include "game/screens/ChooseView.h"
#include "game/screens/DeathView.h"
#include "game/screens/ImageCD.h"
#include "game/screens/InformationView.h"
#include "game/screens/Language.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MainView.h"
#include "game/screens/MoneyChange.h"
#include "game/screens/PlayerRenderTexture.h"
#include "game/screens/PopIn.h"
#include "game/screens/SaveNoticeView.h"
#include "game/screens/SetView.h"
#include "game/screens/ShopView.h"
#include "game/screens/StartView.h"
#include "game/screens/StudyView.h"
#include "game/screens/TextChanged.h"

// Hands one registry to the screens' own Register functions, which add their component types under
// a name, with the fields and ops that go with them. A new screen component needs its header
// included above and a call here; without the call, this function leaves its type out of the
// registry. VideoRequest has no call because it is a plain function, not a component.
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
  RegisterAwardView(registry);
  RegisterButtonSound(registry);
  RegisterChooseView(registry);
  RegisterDeathView(registry);
  RegisterLoadingView(registry);
  RegisterMoneyChange(registry);
  RegisterPlayerRenderTexture(registry);
  RegisterPopIn(registry);
  RegisterStartView(registry);
  RegisterStudyView(registry);
}
