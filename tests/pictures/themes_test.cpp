/*
 * Exercises theme loading against zip archives that the tests write into a scratch folder. SetUp
 * points the theme folder there, lists it, loads the built-in pictures and records every built-in
 * picture's pixels. Each test can then ask which pictures a theme replaced, and the settings are
 * restored afterwards. The tests cover which archive a theme setting may name, how a theme's
 * pictures are found through its configuration or default entry names, how the program's and the
 * user's folders merge and order, and what broken, oversized or escaping archives, entries and
 * pictures leave behind.
 */
#include "pictures/themes.h"

#include "pictures/picture_sets.h"
#include "pictures/zip_archive.h"
#include "settings/settings.h"
#include "support/scoped_variable.h"
#include "support/test_files.h"
#include "theme_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <sys/stat.h>

namespace {

using Size = std::pair<int, int>;

// NamesOf maps the button set to ButtonNames and both icon sets to IconNames, so loops over all
// three sets visit every picture once.
constexpr PictureSet kAllSets[] = {PictureSet::Buttons, PictureSet::SmallIcons, PictureSet::ToolbarIcons};

std::span<const std::string_view> NamesOf(PictureSet set) {
  if (set == PictureSet::Buttons) return ButtonNames;
  return IconNames;
}

Size SizeOf(PictureSet set, std::string_view name) {
  const Picture& picture = PictureOf(set, name);
  return {picture.width, picture.height};
}

// Every icon under its default entry name at `size`, each picture `side` pixels square.
ZipEntries EveryIcon(int size, int side) {
  ZipEntries entries;
  // Entries are named "<name>_<size>.png", such as "New_16.png", and each is side×side. The size
  // in the name and the pixel size differ on purpose, so a test can tell from the loaded size
  // which entries were used.
  for (const std::string_view name : IconNames)
    entries.emplace_back(std::string(name) + "_" + std::to_string(size) + ".png", SolidPng(side, side, 10, 20, 30));
  return entries;
}

class ThemesTest : public ::testing::Test {
protected:
  // The order matters: the theme and size are set, the folder is set and listed, the built-ins are
  // loaded, and only then is the snapshot taken.
  void SetUp() override {
    saved_ = settings;
    settings.interface.theme = "handdrawn";
    settings.interface.size = 0;
    SetThemeFolder(folder_.Path() + "/");
    ListThemes();
    LoadBuiltinPictures();
    // builtin_ holds a copy of each built-in picture's pixels keyed by set and name. IsBuiltin and
    // Changed compare against it.
    for (const PictureSet set : kAllSets)
      for (const std::string_view name : NamesOf(set)) builtin_[{set, std::string(name)}] = PictureOf(set, name).rgba;
  }
  void TearDown() override {
    SetThemeFolder("");
    settings = saved_;
  }

  void AddTheme(const std::string& key, const ZipEntries& entries) const {
    WriteZip(folder_.File(key + ".zip"), entries);
  }
  // As the window starts: the folder is listed, then the chosen theme is loaded.
  void Load(const std::string& key) const {
    ListThemes();
    settings.interface.theme = key;
    LoadTheme(true, true, true);
  }
  // Compares pixels only, so a theme picture identical to the built-in one would count as
  // built-in.
  bool IsBuiltin(PictureSet set, std::string_view name) const {
    return PictureOf(set, name).rgba == builtin_.at({set, std::string(name)});
  }
  // The names of `set` whose picture is no longer the built-in one.
  std::vector<std::string> Changed(PictureSet set) const {
    std::vector<std::string> changed;
    for (const std::string_view name : NamesOf(set))
      if (!IsBuiltin(set, name)) changed.emplace_back(name);
    return changed;
  }

  ScratchFolder folder_;
  Settings saved_;
  std::map<std::pair<PictureSet, std::string>, std::vector<uint8_t>> builtin_;
};

TEST_F(ThemesTest, AThemeSupplyingOnlyConvertChangesOnlyTheConvertButton) {
  // The configuration maps only Convert, and the archive has no default-named entries. Every other
  // picture must stay built-in.
  AddTheme("convert",
           {{"theme.cfg", AsBytes("[Buttons]\r\nConvert = big.png\r\n")}, {"big.png", SolidPng(10, 11, 255, 0, 0)}});
  Load("convert");
  EXPECT_EQ(SizeOf(PictureSet::Buttons, "Convert"), Size(10, 11));
  EXPECT_EQ(Changed(PictureSet::Buttons), std::vector<std::string>{"Convert"});
  EXPECT_TRUE(Changed(PictureSet::SmallIcons).empty());
  EXPECT_TRUE(Changed(PictureSet::ToolbarIcons).empty());
}

TEST_F(ThemesTest, ToolbarIconsComeAtTheChosenSizeAndMenuIconsAt16) {
  // The 16-named entries are 3×3 and the 32-named entries are 5×5, so the result shows which were
  // used. With size 2 the toolbar takes the 32 entries and the menu takes the 16 entries.
  ZipEntries entries = EveryIcon(16, 3);
  for (auto& entry : EveryIcon(32, 5)) entries.push_back(entry);
  AddTheme("sizes", entries);
  settings.interface.size = 2;
  // The built-in toolbar icons for the new size are loaded before the theme, as the size change
  // further down does too.
  LoadBuiltinToolbarIcons();
  Load("sizes");
  for (const std::string_view name : IconNames) {
    EXPECT_EQ(SizeOf(PictureSet::SmallIcons, name), Size(3, 3)) << name;
    EXPECT_EQ(SizeOf(PictureSet::ToolbarIcons, name), Size(5, 5)) << name;
  }
  // Buttons without an entry of their own are looked for under the 16-pixel name.
  EXPECT_EQ(SizeOf(PictureSet::Buttons, "Convert"), Size(3, 3));

  // A change of icon size to one the theme lacks puts back the built-in icons of that size.
  settings.interface.size = 3;
  LoadBuiltinToolbarIcons();
  // Interface size 3 has no entries in this theme. Only the toolbar flag is set, so the built-in
  // 48×48 toolbar icons stay while the small icons keep the theme's 3×3.
  LoadTheme(false, false, true);
  EXPECT_EQ(SizeOf(PictureSet::ToolbarIcons, "New"), Size(48, 48));
  EXPECT_EQ(SizeOf(PictureSet::SmallIcons, "New"), Size(3, 3));
}

TEST_F(ThemesTest, SwitchingToAThemeWithOnlyConvertKeepsTheFirstThemesIcons) {
  ZipEntries full = EveryIcon(16, 4);
  // All three buttons point at one 7×7 entry, so a 7×7 InFiles later proves the first theme's
  // button survived.
  full.emplace_back("theme.cfg", AsBytes("[Buttons]\r\nConvert = c.png\r\nInFiles = c.png\r\nInFolder = c.png\r\n"));
  full.emplace_back("c.png", SolidPng(7, 7, 0, 0, 255));
  AddTheme("full", full);
  AddTheme("convert",
           {{"theme.cfg", AsBytes("[Buttons]\r\nConvert = big.png\r\n")}, {"big.png", SolidPng(9, 9, 255, 0, 0)}});
  Load("full");
  // No built-in reload happens between the two loads. Pictures the second theme does not supply
  // keep the first theme's: 7×7 InFiles and 4×4 icons, with only Convert becoming 9×9.
  Load("convert");
  EXPECT_EQ(SizeOf(PictureSet::Buttons, "Convert"), Size(9, 9));
  EXPECT_EQ(SizeOf(PictureSet::Buttons, "InFiles"), Size(7, 7));
  for (const std::string_view name : IconNames) {
    EXPECT_EQ(SizeOf(PictureSet::SmallIcons, name), Size(4, 4)) << name;
    EXPECT_EQ(SizeOf(PictureSet::ToolbarIcons, name), Size(4, 4)) << name;
  }
}

TEST_F(ThemesTest, AMissingThemeFallsBackToTheLastListed) {
  AddTheme("beta", {{"Convert_16.png", SolidPng(9, 9, 0, 255, 0)}});
  AddTheme("alpha", {{"Convert_16.png", SolidPng(8, 8, 0, 255, 0)}});
  ListThemes();
  // "gone" is not listed, so the setting itself is rewritten to the last listed key. "alpha" sorts
  // before "beta", which makes it "beta", and beta's 9×9 Convert is loaded.
  Load("gone");
  EXPECT_EQ(settings.interface.theme, "beta");
  EXPECT_EQ(SizeOf(PictureSet::Buttons, "Convert"), Size(9, 9));
}

// The setting is a key of the listing, never a path: a key that reaches an archive outside the
// folder or below it falls back as an unknown theme does, and that archive is not read.
TEST_F(ThemesTest, OnlyAKeyTheListingFoundNamesAnArchive) {
  const ScratchFolder outside;
  const ZipEntries planted = {{"Convert_16.png", SolidPng(13, 13, 255, 0, 0)}};
  WriteZip(outside.File("planted.zip"), planted);
  ASSERT_EQ(RunCommand("mkdir " + Quote(folder_.File("sub"))), 0);
  WriteZip(folder_.File("sub/inner.zip"), planted);
  AddTheme("listed", {{"Convert_16.png", SolidPng(6, 6, 0, 255, 0)}});
  // The outside folder's path relative to the theme folder must start with "../", so the first key
  // really climbs out of it.
  const std::string up = std::filesystem::relative(outside.Path(), folder_.Path()).string();
  ASSERT_TRUE(up.starts_with("../")) << up;
  // "../<own name>/sub/inner" climbs out and back in, resolving inside the folder, yet it must
  // still fall back like the others.
  const std::string ownName = std::filesystem::path(folder_.Path()).filename().string();
  for (const std::string& key :
       std::vector<std::string>{up + "/planted", "sub/inner", "./sub/inner", "../" + ownName + "/sub/inner"}) {
    Load(key);
    EXPECT_EQ(settings.interface.theme, "listed") << key;
    EXPECT_EQ(SizeOf(PictureSet::Buttons, "Convert"), Size(6, 6)) << key;
    // The built-ins are reloaded so that each key is checked from the same starting pictures.
    LoadBuiltinPictures();
  }
  // The same archive copied into the folder is a theme like any other.
  ASSERT_EQ(RunCommand("cp " + Quote(outside.File("planted.zip")) + " " + Quote(folder_.File("planted.zip"))), 0);
  // Once the archive is copied in, "planted" is a listed key and its 13×13 Convert loads.
  Load("planted");
  EXPECT_EQ(settings.interface.theme, "planted");
  EXPECT_EQ(SizeOf(PictureSet::Buttons, "Convert"), Size(13, 13));
}

TEST_F(ThemesTest, WithoutAThemeFolderEverythingStaysBuiltIn) {
  // The folder does not exist, so nothing is listed. Unlike the fallback case, the setting stays
  // "handdrawn" and every picture stays built-in.
  SetThemeFolder(folder_.File("nothing") + "/");
  ListThemes();
  EXPECT_TRUE(Themes().empty());
  Load("handdrawn");
  EXPECT_EQ(settings.interface.theme, "handdrawn");
  for (const PictureSet set : kAllSets) EXPECT_TRUE(Changed(set).empty());
}

TEST_F(ThemesTest, ListsRegularZipFilesInByteOrderWithTheirDisplayNames) {
  // The 250-character line is placed before Name in "late" and after Name in "early". The test
  // expects only "early" to keep its display name.
  const std::string padding(250, 'x');
  AddTheme("b", {{"theme.cfg", AsBytes("[Theme]\r\nName = Bee\r\n")}});
  AddTheme("a", {{"New_16.png", SolidPng(2, 2, 0, 0, 0)}});
  AddTheme("late", {{"theme.cfg", AsBytes("[Theme]\r\n" + padding + "\r\nName = Late\r\n")}});
  AddTheme("early", {{"theme.cfg", AsBytes("[Theme]\r\nName = Early\r\n" + padding + padding)}});
  AddTheme("lf", {{"theme.cfg", AsBytes("[Theme]\nName = Lf\n")}});
  WriteBytes(folder_.File("C.zip"), AsBytes("not a zip archive"));
  WriteBytes(folder_.File("empty.zip"), {});
  WriteBytes(folder_.File("notes.txt"), AsBytes("x"));
  AddTheme("upper", {});
  ASSERT_EQ(std::rename(folder_.File("upper.zip").c_str(), folder_.File("upper.ZIP").c_str()), 0);
  // A folder named folder.zip must not be listed. Neither must "upper.ZIP" nor "notes.txt", so
  // only a regular file ending exactly in ".zip" counts.
  ASSERT_EQ(mkdir(folder_.File("folder.zip").c_str(), 0755), 0);
  ListThemes();
  // Byte order puts the upper-case "C" before lower-case keys. Archives that cannot be read ("C",
  // "empty") show their key as the display name. Readable ones with no usable Name ("a", "late",
  // "lf") show "".
  const ThemeTable expected = {{"C", "C"},         {"a", ""},    {"b", "Bee"}, {"early", "Early"},
                               {"empty", "empty"}, {"late", ""}, {"lf", ""}};
  EXPECT_EQ(Themes(), expected);
}

// A user adds themes without root in $XDG_DATA_HOME/vantorel/gfx (a scratch one here), listed with the
// program's in one byte order; the user's archive of a key the program also has takes its place.
TEST_F(ThemesTest, TheUsersOwnFolderAddsThemesAndItsArchiveOfAKeyWins) {
  const ScratchFolder data;
  const ScopedVariable dataHome("XDG_DATA_HOME", data.Path());
  const std::string own = data.File("vantorel/gfx/");
  // With XDG_DATA_HOME set, the user's folder is <XDG_DATA_HOME>/vantorel/gfx/ with a trailing
  // slash.
  ASSERT_EQ(UserThemeFolder(), own);
  ASSERT_EQ(RunCommand("mkdir -p " + Quote(own)), 0);
  AddTheme("shared",
           {{"theme.cfg", AsBytes("[Theme]\r\nName = Program's\r\n")}, {"Convert_16.png", SolidPng(5, 5, 0, 0, 0)}});
  AddTheme("b-program", {{"theme.cfg", AsBytes("[Theme]\r\nName = Program only\r\n")}});
  WriteZip(own + "shared.zip",
           {{"theme.cfg", AsBytes("[Theme]\r\nName = Mine\r\n")}, {"Convert_16.png", SolidPng(7, 7, 0, 0, 0)}});
  WriteZip(own + "a-mine.zip", {{"theme.cfg", AsBytes("[Theme]\r\nName = Mine too\r\n")}});
  WriteZip(own + "z-last.zip", {{"Convert_16.png", SolidPng(9, 9, 0, 0, 0)}});
  ListThemes();
  // One list in byte order across both folders. "shared" appears once, with the user's name
  // "Mine".
  const ThemeTable expected = {
      {"a-mine", "Mine too"}, {"b-program", "Program only"}, {"shared", "Mine"}, {"z-last", ""}};
  EXPECT_EQ(Themes(), expected);
  Load("shared");
  EXPECT_EQ(SizeOf(PictureSet::Buttons, "Convert"), Size(7, 7));
  // A theme that is gone falls back to the last key of both folders.
  Load("gone");
  // The fallback takes the last key of the merged list, "z-last", which exists only in the user's
  // folder, and loads its 9×9 Convert.
  EXPECT_EQ(settings.interface.theme, "z-last");
  EXPECT_EQ(SizeOf(PictureSet::Buttons, "Convert"), Size(9, 9));

  // Without the user's archive the program's is used again.
  ASSERT_EQ(std::remove((own + "shared.zip").c_str()), 0);
  // With the user's copy removed, the program's archive gives its 5×5 Convert and its own display
  // name.
  Load("shared");
  EXPECT_EQ(SizeOf(PictureSet::Buttons, "Convert"), Size(5, 5));
  EXPECT_EQ(ThemeDisplayName("shared"), "Program's");
}

// A copy of a theme under another key lists apart from its original.
TEST_F(ThemesTest, ThemesOfOneNameAreToldApartByTheirKeys) {
  const ScratchFolder data;
  const ScopedVariable dataHome("XDG_DATA_HOME", data.Path());
  ASSERT_EQ(RunCommand("mkdir -p " + Quote(UserThemeFolder())), 0);
  AddTheme("outline", {{"theme.cfg", AsBytes("[Theme]\r\nName = Outline\r\n")}});
  WriteZip(UserThemeFolder() + "mine.zip", {{"theme.cfg", AsBytes("[Theme]\r\nName = Outline\r\n")}});
  ListThemes();
  // Both archives declare "Outline". The key in parentheses is added to each duplicate so the rows
  // can be told apart.
  const ThemeTable expected = {{"mine", "Outline (mine)"}, {"outline", "Outline (outline)"}};
  EXPECT_EQ(Themes(), expected);
}

// Without $XDG_DATA_HOME, or with a relative one, the user's folder lies in the home folder.
TEST_F(ThemesTest, TheUsersFolderFollowsTheXdgRules) {
  const ScratchFolder home;
  const ScopedVariable homeVariable("HOME", home.Path());
  // XDG_DATA_HOME is unset in one pass and the relative "x/y" in the other. Both must fall back to
  // $HOME/.local/share.
  for (const std::optional<std::string> dataHome : {std::optional<std::string>(), std::optional<std::string>("x/y")}) {
    const ScopedVariable dataVariable("XDG_DATA_HOME", dataHome);
    EXPECT_EQ(UserThemeFolder(), home.File(".local/share/vantorel/gfx/"));
  }
  ASSERT_EQ(RunCommand("mkdir -p " + Quote(home.File(".local/share/vantorel/gfx"))), 0);
  WriteZip(home.File(".local/share/vantorel/gfx/homely.zip"), {{"theme.cfg", AsBytes("[Theme]\r\nName = H\r\n")}});
  // XDG_DATA_HOME stays unset while listing, so the home archive is found. The theme folder holds
  // no archives, leaving "homely" alone.
  const ScopedVariable noDataHome("XDG_DATA_HOME", std::nullopt);
  ListThemes();
  EXPECT_EQ(Themes(), (ThemeTable{{"homely", "H"}}));
}

TEST_F(ThemesTest, ReadsTheConfigurationWithoutRegardToCaseAndIgnoresValuesWithoutPng) {
  // The group and keys are lower case. "add = page" lacks ".png", so that value is ignored and Add
  // falls back to its default 2×2 entry, not the 7×7 "page".
  AddTheme("lower", {{"theme.cfg", AsBytes("[icons]\r\nnew = page.png\r\nadd = page\r\n")},
                     {"page.png", SolidPng(6, 6, 1, 1, 1)},
                     {"page", SolidPng(7, 7, 1, 1, 1)},
                     {"Add_16.png", SolidPng(2, 2, 1, 1, 1)}});
  Load("lower");
  EXPECT_EQ(SizeOf(PictureSet::SmallIcons, "New"), Size(6, 6));
  // A configured icon replaces both the small and the toolbar picture: 6×6 in each.
  EXPECT_EQ(SizeOf(PictureSet::ToolbarIcons, "New"), Size(6, 6));
  EXPECT_EQ(SizeOf(PictureSet::SmallIcons, "Add"), Size(2, 2));
}

TEST_F(ThemesTest, EntriesThatAreNoUsablePngLeaveTheirPictureEmpty) {
  std::vector<uint8_t> badCrc = SolidPng(5, 5, 9, 9, 9);
  // Flips the first byte of the IHDR chunk's CRC, which takes bytes 29 to 32 of the file.
  badCrc[29] ^= 0xff;
  // Each of the first four entries is unusable in its own way: text, a header claiming
  // 100000×100000 with no pixels, a 1100-pixel-wide picture, and a bad CRC. The test expects each
  // of those pictures to be empty. The last two entries are valid controls.
  AddTheme("bad", {{"New_16.png", AsBytes("this is text, not a picture")},
                   {"Add_16.png", PngHeaderOnly(100000, 100000)},
                   {"Copy_16.png", SolidPng(1100, 2, 0, 0, 0)},
                   {"Web_16.png", badCrc},
                   {"InFiles_16.png", SolidPng(4, 4, 0, 0, 0)},
                   {"Help_16.png", SolidPng(5, 5, 0, 0, 0)}});
  // Uses the external convert command to make a real 4×4 BMP, so the test needs that command
  // installed.
  ASSERT_EQ(RunCommand("convert -size 4x4 xc:red " + Quote(folder_.File("x.bmp"))), 0);
  AddTheme("bmp", {{"Help_16.png", ReadBytes(folder_.File("x.bmp"))}});
  Load("bad");
  for (const char* name : {"New", "Add", "Copy", "Web"})
    EXPECT_EQ(SizeOf(PictureSet::SmallIcons, name), Size(0, 0)) << name;
  EXPECT_EQ(SizeOf(PictureSet::SmallIcons, "Help"), Size(5, 5));
  Load("bmp");
  // Help was 5×5 from the previous theme. A non-PNG entry is expected to empty it, not to keep the
  // earlier picture.
  EXPECT_EQ(SizeOf(PictureSet::SmallIcons, "Help"), Size(0, 0)) << "a BMP is no PNG";
}

TEST_F(ThemesTest, EmptyEntriesAndNamesOutsideTheArchiveAreNotUsed) {
  // An empty entry, names that climb with "../", an absolute name and "gfx/../" all leave their
  // pictures built-in. The configuration's value "../Error.png" names an entry literally, so Error
  // loads.
  AddTheme("names", {{"Exit_16.png", {}},
                     {"../Delete_16.png", SolidPng(5, 5, 0, 0, 0)},
                     {"/Delete_16.png", SolidPng(5, 5, 0, 0, 0)},
                     {"gfx/../Copy_16.png", SolidPng(5, 5, 0, 0, 0)},
                     {"theme.cfg", AsBytes("[Icons]\r\nError = ../Error.png\r\n")},
                     {"../Error.png", SolidPng(6, 6, 0, 0, 0)}});
  Load("names");
  EXPECT_TRUE(IsBuiltin(PictureSet::SmallIcons, "Exit"));
  EXPECT_TRUE(IsBuiltin(PictureSet::SmallIcons, "Delete"));
  EXPECT_TRUE(IsBuiltin(PictureSet::SmallIcons, "Copy"));
  // An entry is only a name: read into memory when the configuration names it, never written out.
  EXPECT_EQ(SizeOf(PictureSet::SmallIcons, "Error"), Size(6, 6));
  // Only the archive is in the folder afterwards. Entries are read into memory, and nothing is
  // extracted next to it.
  EXPECT_EQ(ListFolder(folder_.Path()), std::vector<std::string>{"names.zip"});
}

TEST_F(ThemesTest, ArchivesThatDoNotOpenLeaveEveryPicture) {
  ZipEntries every = EveryIcon(16, 4);
  every.emplace_back("theme.cfg", AsBytes("[Buttons]\r\nConvert = New_16.png\r\n"));
  AddTheme("good", every);
  const std::vector<uint8_t> good = ReadBytes(folder_.File("good.zip"));
  WriteBytes(folder_.File("empty.zip"), {});
  WriteBytes(folder_.File("text.zip"), AsBytes("PK\x03\x04 but nothing else that a zip archive holds"));
  WriteBytes(folder_.File("New_16.png"), SolidPng(4, 4, 0, 0, 0));
  // Builds a tar archive named tar.zip, then removes the loose PNG so only the archives remain.
  ASSERT_EQ(RunCommand("cd " + Quote(folder_.Path()) + " && tar cf tar.zip New_16.png && rm New_16.png"), 0);
  // Whole and readable, but with more entries than any theme has.
  ZipEntries crowded = every;
  // Pads with empty entries until the count reaches kEntryLimit + 1. With N entries already
  // present, i runs from N to kEntryLimit inclusive.
  for (size_t i = crowded.size(); i <= ZipArchive::kEntryLimit; ++i)
    crowded.emplace_back("extra" + std::to_string(i), Bytes{});
  AddTheme("crowded", crowded);
  for (const char* key : {"empty", "text", "tar", "crowded"}) {
    Load(key);
    // These keys are listed, so the setting keeps them, yet none of the archives may change any
    // picture.
    EXPECT_EQ(settings.interface.theme, key);
    for (const PictureSet set : kAllSets) EXPECT_TRUE(Changed(set).empty()) << key;
  }
  // A cut-off archive gives at most pictures of its own, whole.
  for (const size_t keep : {good.size() / 4, good.size() / 2, good.size() - 30}) {
    WriteBytes(folder_.File("cut.zip"), std::vector<uint8_t>(good.begin(), good.begin() + long(keep)));
    Load("cut");
    for (const PictureSet set : kAllSets)
      for (const std::string& name : Changed(set)) {
        const Size size = SizeOf(set, name);
        EXPECT_TRUE(size == Size(4, 4) || size == Size(0, 0)) << keep << " " << name;
      }
  }
}

TEST_F(ThemesTest, OversizedOrGarbledConfigurationsStillLoadThePicturesByTheirDefaultNames) {
  // 1 MiB of filler comes before the group. The test expects the Convert entry beyond it to be
  // ignored while default-named New_16.png still loads.
  const std::string late = std::string(size_t{1} << 20, 'x') + "\r\n[Buttons]\r\nConvert = big.png\r\n";
  AddTheme(
      "huge",
      {{"theme.cfg", AsBytes(late)}, {"big.png", SolidPng(10, 10, 0, 0, 0)}, {"New_16.png", SolidPng(3, 3, 0, 0, 0)}});
  Load("huge");
  EXPECT_TRUE(IsBuiltin(PictureSet::Buttons, "Convert")) << "read past the first megabyte";
  EXPECT_EQ(SizeOf(PictureSet::SmallIcons, "New"), Size(3, 3));

  // The fixed seed keeps the random configuration bytes the same on every run.
  std::mt19937 random(7);
  std::vector<uint8_t> garbage(4096);
  for (uint8_t& byte : garbage) byte = uint8_t(random());
  AddTheme("garbage", {{"theme.cfg", garbage}, {"Add_16.png", SolidPng(2, 3, 0, 0, 0)}});
  Load("garbage");
  EXPECT_EQ(SizeOf(PictureSet::SmallIcons, "Add"), Size(2, 3));
}

TEST_F(ThemesTest, ALineFeedOnlyConfigurationFindsNoEntries) {
  AddTheme("lf", {{"theme.cfg", AsBytes("[Theme]\nName = Lf\n[Buttons]\nConvert = big.png\n")},
                  {"big.png", SolidPng(10, 10, 0, 0, 0)},
                  {"Convert_16.png", SolidPng(4, 4, 0, 0, 0)}});
  Load("lf");
  // The configuration's big.png is not found with LF-only lines, so Convert comes from its default
  // 4×4 entry.
  EXPECT_EQ(SizeOf(PictureSet::Buttons, "Convert"), Size(4, 4));
  EXPECT_EQ(ThemeDisplayName("lf"), "");
  // The display name of an unknown key is the key itself. A listed theme without a readable name
  // gives "".
  EXPECT_EQ(ThemeDisplayName("missing"), "missing");
}

}  // namespace
