// The foot of the list of marks: "Exportar" and "Importar" where the platform hands files over
// (a fake one here, as the browser's), and nothing of them where it cannot.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "app/reader/MarkStore.hpp"
#include "player/scene/Object.hpp"
#include "player/services/FileExchange.hpp"
#include "player/widgets/Button.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Text.hpp"
#include "support/FileBytes.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using support::read_file;

using reader::MarkStore;

// What the app gave to keep, and the pick it waits on, for the test to answer.
struct Exchanged {
  std::vector<std::vector<std::string>> offered;  // name, media type, bytes
  player::FileExchange::Answer pending;
};

class FakeFileExchange final : public player::FileExchange {
 public:
  explicit FakeFileExchange(Exchanged& exchanged) : exchanged_(exchanged) {}
  bool offer(std::string_view name, std::string_view media_type, std::string_view bytes) override {
    exchanged_.offered.push_back({std::string(name), std::string(media_type), std::string(bytes)});
    return true;
  }
  void pick(std::string_view /*kinds*/, std::size_t /*most*/, Answer answer) override {
    exchanged_.pending = std::move(answer);
  }

 private:
  Exchanged& exchanged_;
};

constexpr const char* stored = R"({"format": "genesis-marks", "version": 1, "marks": [
    {"chapter": 3, "verse": 15, "colour": 1, "note": "", "time": 10}]})";

class MarkFilesFoot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(data_.path() / MarkStore::file_name) << stored;
    app_ = std::make_unique<AppSession>(data_.path(), [this](host::Host::Setup& setup) {
      setup.services.file_exchange = std::make_unique<FakeFileExchange>(exchanged_);
    });
    app_->play("wait 8.5\ntap ButtonMenu\nwait 0.5\ntap ButtonMarcas\nframes 2");
  }

  // The reader picks a file, and the app takes it in at the next frames.
  void pick(const player::FileExchange::Picked& picked) {
    app_->play("tap ButtonImportar\nframes 1");
    ASSERT_TRUE(exchanged_.pending) << "no pick was asked for";
    exchanged_.pending(picked);
    app_->frames(2);
  }

  std::string notice() { return app_->get("AvisoMarcas").get<player::Text>().text(); }

  support::ScratchDirectory data_;
  Exchanged exchanged_;
  std::unique_ptr<AppSession> app_;
};

TEST_F(MarkFilesFoot, ExportGivesTheStoredMarksAsAMarksFile) {
  app_->play("tap ButtonExportar\nframes 1");

  ASSERT_EQ(exchanged_.offered.size(), 1U);
  EXPECT_EQ(exchanged_.offered[0][0], "marcas.json");
  EXPECT_EQ(exchanged_.offered[0][1], "application/json");
  EXPECT_EQ(MarkStore::parse(exchanged_.offered[0][2]), MarkStore::parse(stored));
  EXPECT_EQ(notice(), "Exportado: 1 versículo em marcas.json");
}

// The picked file merges as the command line merges it, and the open list shows it at once.
TEST_F(MarkFilesFoot, ImportMergesThePickedFileAndTheListShowsIt) {
  pick({"telefone.json",
        R"({"format": "genesis-marks", "version": 1, "marks": [
            {"chapter": 1, "verse": 1, "colour": null, "note": "No princípio", "time": 5},
            {"chapter": 3, "verse": 15, "colour": 2, "note": "", "time": 20}]})",
        ""});

  EXPECT_EQ(notice(), "De telefone.json: 1 novo, 1 alterado, 0 como estavam");
  EXPECT_EQ(app_->get("ContagemMarcas").get<player::Text>().text(), "2 versículos");
  EXPECT_TRUE(app_->get("Marca0").get_in_subtree<player::Text>().text().starts_with("Gn 1:1"));
  EXPECT_EQ(MarkStore(data_.path() / MarkStore::file_name, player::Log()).colour(3, 15), 2);
}

// A file that is not a marks file, or that could not be read, is refused on the screen with the
// reason in the log; the stored marks stay as they were.
TEST_F(MarkFilesFoot, RefusesAFileThatIsNotAMarksFileOnTheScreenAndChangesNothing) {
  struct Case {
    const char* name;
    player::FileExchange::Picked picked;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"not_json", {"foto.jpg", "\xFF\xD8\xFF\xE0 JFIF", ""}, "parse error"},
      {"another_version", {"v2.json", R"({"format": "genesis-marks", "version": 2, "marks": []})", ""}, "version 2"},
      {"a_verse_the_book_lacks",
       {"x.json",
        R"({"format": "genesis-marks", "version": 1, "marks": [{"chapter": 50, "verse": 27, "colour": 0, "note": "", "time": 1}]})",
        ""},
       "verse 27 of chapter 50"},
      {"too_large", {"grande.json", "", "it is larger than 8388608 bytes"}, "larger than"},
      {"long_name_cut", {"marcas-do-telefone-da-maria.json", "[]", ""}, "not a marks file"},
  };
  const std::string before = read_file(data_.path() / MarkStore::file_name);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t mark = app_->mark();

    pick(c.picked);

    const std::string name = c.picked.name.size() > 24 ? "marcas-do-telefone-da-ma…" : c.picked.name;
    EXPECT_EQ(notice(), "Arquivo recusado: " + name + " não é um arquivo de marcas.");
    const std::vector<std::string> lines = app_->info_since(mark);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(c.reason), std::string::npos) << lines.back();
    EXPECT_EQ(read_file(data_.path() / MarkStore::file_name), before);
    EXPECT_EQ(app_->get("ContagemMarcas").get<player::Text>().text(), "1 versículo");
  }
}

// Neither drawn nor pressed, in either look, and the look's colours find them all the same.
TEST(MarkFilesWithoutExchange, TheFootShowsNeitherButtonWhereFilesCannotBeHandedOver) {
  const support::ScratchDirectory data;
  AppSession app(data.path());
  app.play("wait 8.5\ntap ButtonMenu\nwait 0.5\ntap ButtonMarcas\nframes 2\ntap ButtonImportar\nframes 2");
  for (const char* name : {"ButtonExportar", "ButtonImportar"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(app.get(name).get<player::Image>().enabled());
    EXPECT_FALSE(app.get(name).get<player::Button>().enabled());
    EXPECT_FALSE(app.get(name).children().at(0)->get<player::Text>().enabled());
  }
  EXPECT_FALSE(app.get("AvisoMarcas").get<player::Text>().enabled());
  EXPECT_TRUE(app.errors_since(0).empty()) << app.errors_since(0).front();
}

}  // namespace
