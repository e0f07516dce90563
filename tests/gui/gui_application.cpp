// One application for the whole suite, as in the program, with the texts and pictures that window
// mode loads before its first window.
#include "pictures/picture_sets.h"
#include "settings/input_formats.h"
#include "texts/language_table.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

class Application : public ::testing::Environment {
public:
  void SetUp() override {
    app_ = std::make_unique<QApplication>(argc_, argv_);
    RebuildAcceptedInputExtensions();
    LoadLanguageTable();
    LoadBuiltinPictures();
  }
  void TearDown() override { app_.reset(); }

private:
  int argc_ = 1;
  char name_[8] = "gui";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

const auto* const application = ::testing::AddGlobalTestEnvironment(new Application);

}  // namespace
