// An enemy call whose template carries no unit is a message: its box shows the entry's text
// and its picture.
#include <gtest/gtest.h>

#include "battle/stage/stage_lr.h"
#include "tests/battle/scenario_battle.h"
#include "ui/message_box.h"

namespace halvion::testing {
namespace {

TEST(EnemyCallMessage, ShowsTheEntrysTextAndPicture) {
  struct Case {
    std::string file;
    bool picture;
  };
  for (const Case& c : {Case{"lockon", true}, Case{"", false}, Case{"no such picture", false}}) {
    SCOPED_TRACE(c.file);
    ScenarioBattle b;
    b.StartBattle(1, 10);
    auto* e = b.w->CreateGameObject("call")->AddComponent<Encount>();
    e->obj = TemplateRef{"messageBox"};
    e->Message = "Watch the sky";
    e->file = c.file;
    e->sitei = 0;
    b.director()->LoadBall(*e);
    messageBox* box = b.director()->msgBox.get();
    ASSERT_NE(box, nullptr);
    b.Frames(2);
    EXPECT_EQ(box->shownText(), "Watch the sky");
    GameObject* picture = box->oldObj.get();
    EXPECT_EQ(picture != nullptr, c.picture);
    if (picture) EXPECT_EQ(picture->name, c.file);
  }
}

}  // namespace
}  // namespace halvion::testing
