// Content too deep, too long a chain of templates, or not a plain file is refused with the
// file named, before it can exhaust the stack or block the start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/log.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// An object with `levels` levels of children below and including it; `innermost` is the
// JSON of the deepest object's extra fields.
std::string Nested(int levels, const std::string& innermost = "") {
  std::string text;
  for (int i = 0; i < levels - 1; ++i) text += R"({"name": "n", "children": [)";
  text += R"({"name": "leaf")" + (innermost.empty() ? "" : ", " + innermost) + "}";
  for (int i = 0; i < levels - 1; ++i) text += "]}";
  return text;
}

std::string Scene(const std::string& object) { return R"({"name": "S", "objects": [)" + object + "]}"; }

// Templates T0 → T1 → ... → T<n-1>, each built on the next.
void Chain(const TempDir& dir, int n) {
  for (int i = 0; i < n; ++i) {
    std::string base = i + 1 < n ? R"("template": "T)" + std::to_string(i + 1) + "\", " : "";
    Write(dir / ("templates/T" + std::to_string(i) + ".json"), "{" + base + R"("name": "t"})");
  }
}

int Height(GameObject* o) {
  int below = 0;
  for (Transform* t : o->transform().children()) below = std::max(below, Height(&t->gameObject()));
  return below + 1;
}

TEST(ContentLimits, RefusedWithTheFileNamed) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> make;
    std::vector<std::string> mentions;  // empty: the scene loads
  };
  const Case cases[] = {
      {"a scene nested 22,000 levels",
       [](const TempDir& d) { Write(d / "scenes/S.json", Scene(Nested(22000))); },
       {"scenes/S.json", "nested more than 256 levels"}},
      {"objects a little too deep",
       [](const TempDir& d) { Write(d / "scenes/S.json", Scene(Nested(kMaxObjectDepth + 1))); },
       {"scenes/S.json", "more than 64 levels"}},
      {"objects as deep as allowed",
       [](const TempDir& d) { Write(d / "scenes/S.json", Scene(Nested(kMaxObjectDepth))); },
       {}},
      {"too deep through a template",
       [](const TempDir& d) {
         Write(d / "templates/Tall.json", Nested(40));
         Write(d / "scenes/S.json", Scene(Nested(30, R"("template": "Tall")")));
       },
       {"scenes/S.json", "templates included"}},
      {"a template chain 12,500 long",
       [](const TempDir& d) {
         Chain(d, 12500);
         Write(d / "scenes/S.json", Scene(R"({"template": "T0"})"));
       },
       {"templates/T32.json", "more than 32 templates", "\"T0\""}},
      {"a chain as long as allowed",
       [](const TempDir& d) {
         Chain(d, kMaxTemplateChain);
         Write(d / "scenes/S.json", Scene(R"({"template": "T0"})"));
       },
       {}},
      {"a settings file that is a FIFO",
       [](const TempDir& d) {
         Write(d / "scenes/S.json", Scene(""));
         std::filesystem::create_directories(d / "settings");
         ASSERT_EQ(mkfifo((d / "settings/layers.json").c_str(), 0600), 0);
       },
       {"settings/layers.json", "not a regular file"}},
      {"a file over the size limit",
       [](const TempDir& d) {
         std::string padding(kMaxContentFileBytes, ' ');
         Write(d / "scenes/S.json", Scene("") + padding);
       },
       {"scenes/S.json", "above the limit of 16777216 bytes"}},
  };
  for (const Case& c : cases) {
#ifdef __EMSCRIPTEN__
    // The page's file system makes no FIFOs: mkfifo there gives a plain file.
    if (std::string(c.name).find("FIFO") != std::string::npos) continue;
#endif
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir);
    std::unique_ptr<TestWorld> w;
    try {
      w = std::make_unique<TestWorld>(dir.path());
      (*w)->LoadSceneNow("S");
      if (!c.mentions.empty()) ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      if (c.mentions.empty()) ADD_FAILURE() << e.what();
      for (const auto& m : c.mentions)
        EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
      if (w) EXPECT_EQ((*w)->objectCount(), 0u) << "nothing half-built is left";
    }
  }
}

// The nesting limit of one file, counted the way the parser nests: at the limit a file reads,
// one past it is refused; brackets inside texts are not nesting; a broken file is still
// refused as broken.
TEST(ContentLimits, JsonNestingIsCountedAsTheParserNests) {
  auto lists = [](int levels, const std::string& inside) {
    return std::string(levels, '[') + inside + std::string(levels, ']');
  };
  auto objects = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\": ";
    return text + "1" + std::string(levels, '}');
  };
  const std::string closers(300, ']');
  struct Case {
    const char* name;
    std::string text;
    const char* mentions;  // null: it reads
  };
  const Case cases[] = {
      {"a value at the limit", lists(kMaxJsonDepth, "1"), nullptr},
      {"a value one past it", lists(kMaxJsonDepth + 1, "1"), "nested more than 256 levels"},
      {"objects at the limit", objects(kMaxJsonDepth), nullptr},
      {"objects one past it", objects(kMaxJsonDepth + 1), "nested more than 256 levels"},
      {"an empty list one past it", lists(kMaxJsonDepth + 1, ""), nullptr},
      {"an empty list two past it", lists(kMaxJsonDepth + 2, ""), "nested more than 256 levels"},
      {"closers in a text, then too deep", "[\"" + closers + "\", " + lists(kMaxJsonDepth, "1") + "]",
       "nested more than 256 levels"},
      {"closers after an escaped quote, then too deep",
       "[\"\\\"" + closers + "\", " + lists(kMaxJsonDepth, "1") + "]", "nested more than 256 levels"},
      {"deep lists left open", lists(kMaxJsonDepth, "1").substr(0, kMaxJsonDepth + 1), "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Write(dir / "a.json", c.text);
    Resources resources(dir.path());
    try {
      nlohmann::json j = resources.ReadJson("a.json");
      if (c.mentions) ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      if (!c.mentions)
        ADD_FAILURE() << e.what();
      else
        EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

// Beyond float range a number turns to infinity, passes ">= 0" and stops the physics: every
// number in content is refused past the bound, with the file and the field named.
TEST(ContentLimits, NumbersBeyondTheirRangeAreRefused) {
  struct Field {
    const char* component;
    const char* field;
  };
  const Field fields[] = {{"Rigidbody2D", "drag"},
                          {"Rigidbody2D", "mass"},
                          {"Rigidbody2D", "angularDrag"},
                          {"CircleCollider2D", "density"}};
  const char* values[] = {"1e39", "1e308", "-1e39", "1e400", "1000000001"};
  for (const Field& f : fields) {
    for (const char* value : values) {
      SCOPED_TRACE(std::string(f.component) + "." + f.field + " = " + value);
      TempDir dir;
      Write(dir / "scenes/S.json",
            Scene(std::string(R"({"name": "body", "components": [{"type": "Rigidbody2D"}, {"type": ")") +
                  f.component + R"(", ")" + f.field + "\": " + value + "}]}"));
      try {
        TestWorld w(dir.path());
        w->LoadSceneNow("S");
        ADD_FAILURE() << "accepted";
      } catch (const ContentError& e) {
        // Beyond double range the parser stops before a field exists to name.
        std::string field =
            value == std::string("1e400") ? "" : std::string(": objects[0].components[1].") + f.field;
        EXPECT_NE(std::string(e.what()).find("scenes/S.json" + field), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("beyond the range"), std::string::npos) << e.what();
      }
    }
  }
  // The bound itself, either way, and tiny fractions are numbers content may hold.
  TempDir dir;
  Write(dir / "scenes/S.json", Scene(""));
  Write(dir / "tables/edge.json", R"({"a": [1e9, -1e9, 1e-30, 1000000000]})");
  Resources resources(dir.path());
  EXPECT_EQ(resources.ReadJson("tables/edge.json")["a"].size(), 4u);
}

TEST(ContentLimits, TreesAtTheLimitAreBuiltWhole) {
  TempDir dir;
  Write(dir / "templates/Tall.json", Nested(kMaxObjectDepth));
  TestWorld w(dir.path());
  GameObject* tall = w->Instantiate("Tall");
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(Height(tall), kMaxObjectDepth);
}

}  // namespace
}  // namespace halvion::testing
