// The watermark's font chooser: it opens on the font in use and offers only names the watermark can
// draw with, also the generic families and the foundry-qualified names Qt lists.
#include "engine/drawing_module.h"
#include "engine/run_preparation.h"
#include "gui/preferences/choosers.h"
#include "preferences_fixture.h"
#include "window_driver.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QToolButton>

#include <cstring>
#include <string>

namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// DejaVu Sans once more, from a second foundry: the OS/2 table's vendor becomes "Tstf", so that Qt
// lists the family twice, as "DejaVu Sans [PfEd]" and "DejaVu Sans [Tstf]".
class SecondFoundry {
public:
  explicit SecondFoundry(const ScratchFolder& folder) {
    std::vector<uint8_t> font = ReadBytes(kDejaVuSans);
    const auto u16 = [&](size_t at) { return static_cast<size_t>(font.at(at) << 8 | font.at(at + 1)); };
    const auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    for (size_t table = 0; table < u16(4); ++table) {
      const size_t entry = 12 + 16 * table;
      if (std::memcmp(&font.at(entry), "OS/2", 4) == 0) std::memcpy(&font.at(u32(entry + 8) + 58), "Tstf", 4);
    }
    const std::string path = folder.File("second-foundry.ttf");
    WriteBytes(path, font);
    id_ = QFontDatabase::addApplicationFont(QString::fromStdString(path));
  }
  ~SecondFoundry() { QFontDatabase::removeApplicationFont(id_); }
  SecondFoundry(const SecondFoundry&) = delete;
  SecondFoundry& operator=(const SecondFoundry&) = delete;
  bool Ok() const { return id_ >= 0; }

private:
  int id_ = -1;
};

bool Loads(const std::string& name) {
  settings.watermark.text.font = name;
  const bool loaded = Drawing().loadWatermarkFont(WatermarkFontOf(settings));
  ReleaseLoadedWatermarkFont();
  return loaded;
}

}  // namespace

TEST(FontChooser, EveryFamilyItOffersLoadsAsTheWatermarkFont) {
  ScratchFolder folder;
  const SecondFoundry second(folder);
  ASSERT_TRUE(second.Ok());
  const QStringList families = QFontDatabase::families();
  for (const char* listed : {"Sans Serif", "Serif", "Monospace", "DejaVu Sans [PfEd]", "DejaVu Sans [Tstf]"})
    EXPECT_TRUE(families.contains(listed)) << listed;
  ResetSettings(DefaultSet::Window);
  for (const QString& family : families) EXPECT_TRUE(Loads(family.toStdString())) << family.toStdString();
  EXPECT_FALSE(Loads("Arail"));
}

class FontChooserTest : public PreferencesTest {
protected:
  // The preferences with the desktop's own choosers; `step` answers the font dialog.
  void ChooseWith(const std::function<void(QFontDialog*)>& step) {
    dialog_ = std::make_unique<PreferencesDialog>(*window_, configPath_, 0, SystemChoosers(window_.get()));
    dialog_->show();
    WhenDialogShows("Select Font", [step](QWidget* shown) {
      auto* chooser = qobject_cast<QFontDialog*>(shown);
      if (!chooser) return false;
      step(chooser);
      return true;
    });
    Row(&settings.watermark.text.font).browse->click();
  }
};

TEST_F(FontChooserTest, ItOpensOnTheFontInUseAndOKAloneChangesNothing) {
  settings.watermark.text.font = "Arial";
  settings.watermark.text.fontSize = 14;
  Open();
  QString opened;
  ChooseWith([&](QFontDialog* chooser) {
    opened = chooser->currentFont().family();
    chooser->accept();
  });
  EXPECT_EQ(opened, "Liberation Sans");  // what Arial draws with, not the chooser's default
  EXPECT_EQ(List(&settings.watermark.text.font)->currentText(), "Arial");
  dialog_->OkButton()->click();
  EXPECT_EQ(settings.watermark.text.font, "Arial");
  EXPECT_EQ(settings.watermark.text.fontSize, 14);
  EXPECT_TRUE(Loads(settings.watermark.text.font));
}

TEST_F(FontChooserTest, AGenericOrFoundryNameItGivesIsKeptAndLoads) {
  const SecondFoundry second(folder_);
  ASSERT_TRUE(second.Ok());
  for (const QString name : {"Sans Serif", "Monospace", "DejaVu Sans [Tstf]"}) {
    ResetSettings(DefaultSet::Window);
    Open();
    ChooseWith([&](QFontDialog* chooser) {
      chooser->setCurrentFont(QFont(name, 20));
      chooser->accept();
    });
    dialog_->OkButton()->click();
    EXPECT_EQ(settings.watermark.text.font, name.toStdString());
    EXPECT_EQ(settings.watermark.text.fontSize, 20) << name.toStdString();
    EXPECT_TRUE(Loads(settings.watermark.text.font)) << name.toStdString();
  }
}
