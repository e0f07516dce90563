/*
 * Checks where the configuration file lives, with HOME pointed at a scratch folder. ConfigPath
 * builds the path under XDG_CONFIG_HOME when that holds an absolute path, and under HOME/.config
 * otherwise, making the folders on the way. ScopedVariable sets an environment variable for one
 * scope and restores it afterward. When the folders cannot be made, a load must still give the
 * window defaults, and a save must fail without touching what is in the way.
 */
#include "app/config_path.h"
#include "platform/app_data_folder.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "support/scoped_variable.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

TEST(ConfigLocation, LiesUnderTheUsersConfigHomeWithItsFoldersMade) {
  ScratchFolder home;
  const struct {
    std::optional<std::string> configHome;
    std::string expected;
  } cases[] = {
      {home.File("xdg"), home.File("xdg/Tarnwick/vantorel/config.ini")},
      {" " + home.File("xdg2") + "/ ", home.File("xdg2/Tarnwick/vantorel/config.ini")},
      {std::nullopt, home.File(".config/Tarnwick/vantorel/config.ini")},
      {"", home.File(".config/Tarnwick/vantorel/config.ini")},
      {"relative/path", home.File(".config/Tarnwick/vantorel/config.ini")},  // ignored, as XDG says
  };
  // HOME is set once for all cases, while XDG_CONFIG_HOME changes per case. An empty or relative
  // value falls back to HOME/.config, as an unset one does, and blanks and a trailing slash are
  // dropped.
  const ScopedVariable homeVariable("HOME", home.Path());
  for (const auto& c : cases) {
    const ScopedVariable configHome("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(ConfigPath(), c.expected);
    // Cutting the ten characters of config.ini leaves the folder, which must exist even though the
    // file itself has not been written.
    EXPECT_TRUE(FileExists(c.expected.substr(0, c.expected.size() - 10))) << c.expected;
  }
  const ScopedVariable noConfigHome("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(AppDataFolder("Maker", "Program"), home.File(".config/Maker/Program/"));
}

TEST(ConfigLocation, AFolderThatCannotBeMadeMeansDefaultsAndASilentlyLostSave) {
  ScratchFolder home;
  WriteBytes(home.File("plain-file"), {'x'});
  // The config home lies under an ordinary file, so no folder can be made there.
  const ScopedVariable configHome("XDG_CONFIG_HOME", home.File("plain-file/config"));
  const std::string path = ConfigPath();
  EXPECT_EQ(path, home.File("plain-file/config/Tarnwick/vantorel/config.ini"));
  ResetSettings(DefaultSet::Console);
  LoadConfiguration(path);
  EXPECT_EQ(settings.transform.keepAspectRatio, 1);  // the window default
  EXPECT_EQ(settings.general.cfg, 17);
  EXPECT_FALSE(SaveConfiguration(path));
  EXPECT_EQ(ReadBytes(home.File("plain-file")), std::vector<uint8_t>{'x'});
}
