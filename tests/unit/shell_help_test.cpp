// How the help file's lines become topics and the index.
#include "shell/help.h"

#include <gtest/gtest.h>

namespace rf::shell {
namespace {

using Lines = std::vector<std::string>;

// A line starting with "$" opens a topic and ends the one before it; the lone "$" at the end
// closes the last topic.
const Lines kTwoTopics = {"$A", "erste", "zweite", "$B", "dritte", "$"};

struct TopicCase {
  const char* name;
  Lines file;
  std::string keyword;
  Lines expected;
};

// An unknown key and a key without text give the same empty result, so a caller cannot tell the
// two apart.
TEST(HelpTopicLines, FindsTheLinesOfAKey) {
  const TopicCase cases[] = {
      {"first topic", kTwoTopics, "$A", {"erste", "zweite"}},
      {"last topic before the end mark", kTwoTopics, "$B", {"dritte"}},
      // Without the end mark the file's last line stands in for it and is lost.
      {"missing end mark", {"$A", "erste", "zweite", "$B", "dritte"}, "$B", {}},
      {"missing end mark, two lines", {"$A", "eins", "zwei"}, "$A", {"eins"}},
      {"unknown key", kTwoTopics, "$C", {}},
      {"the end mark is no topic", kTwoTopics, "$", {}},
      {"key without text", {"$A", "$B", "x", "$"}, "$A", {}},
      {"key as the last line", {"$A", "x", "$B"}, "$B", {}},
      // The file's key line is upper-cased before the comparison, the keyword is not.
      {"lower-case key line", {"$a", "klein", "$"}, "$A", {"klein"}},
      {"lower-case keyword", {"$a", "klein", "$"}, "$a", {}},
      {"umlaut key",
       {"$PLATTENTITEL \x8e"
        "NDERN",
        "x", "$"},
       "$PLATTENTITEL \x8e"
       "NDERN",
       {"x"}},
      {"first of two equal keys", {"$A", "eins", "$A", "zwei", "$"}, "$A", {"eins"}},
      {"empty lines belong to the topic", {"$A", "", "x", "", "$"}, "$A", {"", "x", ""}},
  };
  for (const TopicCase& c : cases) {
    EXPECT_EQ(HelpTopicLines(c.file, c.keyword), c.expected) << c.name;
  }
}

// The result holds one key line, the numbered text lines and, if asked for, the end mark. The
// numbers let a test see which lines were kept.
Lines TopicOf(int text_lines, bool end_mark) {
  Lines file = {"$LANG"};
  for (int i = 1; i <= text_lines; ++i)
    file.push_back("Zeile " + std::to_string(i));
  if (end_mark)
    file.push_back("$");
  return file;
}

TEST(HelpTopicLines, ALongTopicShowsItsFirst199Lines) {
  // The cases lie on both sides of the limit: 199 lines still appear in full, and from 200 on the
  // rest is cut off at the end.
  const struct {
    int textLines;
    std::size_t shown;
  } cases[] = {{198, 198}, {199, 199}, {200, 199}, {500, 199}};
  for (const auto& c : cases) {
    const Lines topic = HelpTopicLines(TopicOf(c.textLines, true), "$LANG");
    // Stops the test on a wrong size, because front() and back() need a topic that is not empty.
    ASSERT_EQ(topic.size(), c.shown) << c.textLines;
    EXPECT_EQ(topic.front(), "Zeile 1");
    EXPECT_EQ(topic.back(), "Zeile " + std::to_string(c.shown));
  }
}

// There is no end mark here, so the last key line is the one that gets lost in the index.
Lines KeyLines(int count) {
  Lines file;
  for (int i = 1; i <= count; ++i) {
    file.push_back("$T" + std::to_string(i));
    file.push_back("Text");
  }
  return file;
}

TEST(HelpTopicKeys, ListsTheKeysWithoutTheEndMark) {
  EXPECT_EQ(HelpTopicKeys(kTwoTopics), (Lines{"$A", "$B"}));
  // The last key line is dropped as the end mark whatever it says, so without a real "$" the topic
  // $B is missing from the index.
  EXPECT_EQ(HelpTopicKeys({"$A", "erste", "zweite", "$B", "dritte"}), (Lines{"$A"}));
  // Keys are listed in the file's own spelling; only the search for a topic upper-cases them.
  EXPECT_EQ(HelpTopicKeys({"$a", "klein", "$"}), (Lines{"$a"}));
  EXPECT_EQ(HelpTopicKeys({"Text ohne Schluessel"}), Lines{});
  EXPECT_EQ(HelpTopicKeys({}), Lines{});
  // The "$" must be the first character: with a blank before it the line is plain text.
  EXPECT_EQ(HelpTopicKeys({" $A", "$"}), Lines{});
}

// At most 30 key lines are taken and the last of them is dropped as the end mark: 29 give 28
// topics, 30 give 29, and 31 or 60 still give 29.
TEST(HelpTopicKeys, AFileOfMoreThan30KeyLinesListsItsFirst29Topics) {
  const struct {
    int keyLines;
    std::size_t listed;
  } cases[] = {{29, 28}, {30, 29}, {31, 29}, {60, 29}};
  for (const auto& c : cases) {
    const Lines keys = HelpTopicKeys(KeyLines(c.keyLines));
    ASSERT_EQ(keys.size(), c.listed) << c.keyLines;
    EXPECT_EQ(keys.back(), "$T" + std::to_string(c.listed));
  }
}

}  // namespace
}  // namespace rf::shell
