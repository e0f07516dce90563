/*
 * Routes each message box through a presenter that records the request, checking the title, icon
 * and yes/no flag each helper sets, and that a question with no presenter answers No.
 */
#include "texts/message_boxes.h"
#include "texts/language_table.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

TEST(MessageBoxes, EachBoxCarriesItsTitleIconAndButtons) {
  LoadLanguageTable();
  std::vector<MessageBoxRequest> shown;
  // The presenter's return is the answer; returning yesNo says Yes to every question.
  SetMessageBoxPresenter([&shown](const MessageBoxRequest& request) {
    shown.push_back(request);
    return request.yesNo;  // the user answers Yes to every question
  });
  ShowWarning("w");
  ShowError("e");
  ShowInfo("No Update", "i");
  EXPECT_TRUE(AskYesNo("Check for Updates", "q", MessageIcon::Question));
  EXPECT_TRUE(AskYesNo("Warning", "stop?", MessageIcon::Warning));
  SetMessageBoxPresenter(nullptr);
  EXPECT_FALSE(AskYesNo("Warning", "stop?", MessageIcon::Warning));  // nobody to ask: No

  // Five boxes, not six: the last question had no presenter, so nothing recorded it.
  ASSERT_EQ(shown.size(), 5u);
  const std::vector<std::tuple<std::string, std::string, MessageIcon, bool>> expected = {
      {"Warning", "w", MessageIcon::Warning, false},       {"Error", "e", MessageIcon::Error, false},
      {"No Update", "i", MessageIcon::Information, false}, {"Check for Updates", "q", MessageIcon::Question, true},
      {"Warning", "stop?", MessageIcon::Warning, true},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shown[i].title, std::get<0>(expected[i]));
    EXPECT_EQ(shown[i].text, std::get<1>(expected[i]));
    EXPECT_EQ(shown[i].icon, std::get<2>(expected[i]));
    EXPECT_EQ(shown[i].yesNo, std::get<3>(expected[i]));
  }
}
