#include <gtest/gtest.h>

#include <string>

#include "JwwGaibu/DrawingState.h"
#include "MyFunc/EscKey.h"
#include "MyFunc/FileAccess.h"
#include "TempFolder.h"
#include "Unit1/HeadlessView.h"
#include "Unit1/TForm1.h"
#include "TestSupport.h"

namespace {

const std::string kTwoTriangles = "0 0 4 0\n4 0 0 3\n0 3 0 0\n4 0 4 3\n4 3 0 3\n";
const std::string kCurveChecked = "0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n";  // settings: list index 0, curve box

// A view whose colour picker answers as the test says and which counts what the form asks.
class FakeView : public HeadlessView {
 public:
  bool PickColor(std::int32_t& color) override {
    seededWith = color;
    if (pickerConfirms) color = pickedColor;
    return pickerConfirms;
  }
  bool pickerConfirms = false;
  std::int32_t pickedColor = 0;
  std::int32_t seededWith = -1;
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { SetEscapeProbe(nullptr); }
  void TearDown() override { SetEscapeProbe(nullptr); }

  void GivenInput(const std::string& bytes) { WriteBytes(folder_ / "JWC_TEMP.TXT", bytes); }
  void GivenSettings(const std::string& bytes) { WriteBytes(folder_ / "kelvaro.dat", bytes); }
  std::string Answer() const { return ReadBytes(folder_ / "JWC_TEMP.TXT"); }
  std::string Settings() const { return ReadBytes(folder_ / "kelvaro.dat"); }

  TempFolder folder_;
  FakeView view_;
  TForm1 form_{view_, folder_ / "kelvaro.exe"};
};

TEST_F(FormTest, ShowRestoresTheSettings) {
  GivenSettings("100\r\n200\r\n12\r\n1\r\n255\r\n1\r\n");
  form_.FormShow();
  EXPECT_EQ(view_.Position().Left, 100);
  EXPECT_EQ(view_.Position().Top, 200);
  ASSERT_EQ(view_.ColorListItems().size(), 266u);
  EXPECT_EQ(view_.ColorListItems()[view_.SelectedColorIndex()], "SXF-3");
  EXPECT_EQ(view_.ColorListItems()[0], "\x8C\xBB\x8D\xDD\x90\xFC\x90\x46");
  EXPECT_EQ(view_.ColorListItems()[9], "\x90\xFC\x90\x46" "9");
  EXPECT_EQ(view_.ColorListItems()[265], "SXF-256");
  EXPECT_TRUE(view_.ArbitraryColorChecked());
  EXPECT_TRUE(view_.CurveChecked());
  EXPECT_EQ(view_.ColorButtonColor(), 255);
}

TEST_F(FormTest, OkWithTwoTrianglesQueuesColourCurveAndSolids) {
  GivenInput(kTwoTriangles);
  GivenSettings("0\r\n0\r\n3\r\n0\r\n0\r\n1\r\n");
  form_.FormShow();
  form_.Button1Click();
  EXPECT_TRUE(view_.Closed());
  form_.FormClose();
  EXPECT_EQ(Answer(), "lc3\r\npl\r\nsl 0 0 4 0 0 3\r\nsl 4 0 4 3 0 3\r\n#\r\n");
}

TEST_F(FormTest, OkWithArbitraryColourQueuesItsRgbValue) {
  GivenInput(kTwoTriangles);
  GivenSettings("0\r\n0\r\n3\r\n1\r\n255\r\n0\r\n");
  form_.FormShow();
  form_.Button1Click();
  form_.FormClose();
  EXPECT_EQ(Answer(), "lc10 255\r\nsl 0 0 4 0 0 3\r\nsl 4 0 4 3 0 3\r\n");
}

// With the curve box checked a message still stands alone: no colour, no "pl", no "#". With
// the region box checked (seventh settings line) a selection that closes nothing has a message
// of its own.
TEST_F(FormTest, MessagesForNothingToFillAndForEscape) {
  const std::string regionsChecked = "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n";
  const std::string nothingClosed = "h#\x95\xC2\x82\xB6\x82\xBD\x90\x7D\x8C\x60\x82\xF0\x91\x49\x91\xF0\x82\xB5"
                                    "\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81\x42\r\n";  // 閉じた図形を選択して下さい。
  struct Case {
    const char* input;
    bool escape;
    std::string settings;  // none when empty
    std::string answer;
  };
  const Case cases[] = {
      {"", false, "", kSelectTrianglesAnswer},
      {"0 0 4 0\n4 0 0 3\n", false, "", kSelectTrianglesAnswer},
      {"0 0 4 0\n4 0 0 3\n", false, kCurveChecked, kSelectTrianglesAnswer},
      {"bz\n0 0 4 0\n", false, "", "bz\r\n" + kSelectTrianglesAnswer},
      {"0 0 4 0\n4 0 0 3\n0 3 0 0\n", true, "", kEscapedAnswer},
      {"0 0 4 0\n4 0 0 3\n0 3 0 0\n", true, kCurveChecked, kEscapedAnswer},
      {"", false, regionsChecked, nothingClosed},
      {"0 0 4 0\n4 0 0 3\n", false, regionsChecked, nothingClosed},
      {"0 0 10 10\n0 10 10 0\n", false, regionsChecked, nothingClosed},  // lines that only cross
      {"0 0 4 0\n4 0 0 3\n0 3 0 0\n", true, regionsChecked, kEscapedAnswer},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteBytes(folder / "JWC_TEMP.TXT", c.input);
    if (!c.settings.empty()) WriteBytes(folder / "kelvaro.dat", c.settings);
    HeadlessView view;
    TForm1 form(view, folder / "kelvaro.exe");
    SetEscapeProbe([&c] { return c.escape; });
    form.FormShow();
    form.Button1Click();
    form.FormClose();
    EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), c.answer) << "input: " << c.input << " settings: " << c.settings;
  }
}

// With the region box checked (seventh settings line), every closed region is filled: a dart
// whose notch lies on its shaft, closed only by T-junctions, and a lone triangle drawn as
// today's search takes it. The box is remembered as it stands at close.
TEST_F(FormTest, RegionBoxFillsClosedRegionsAndIsRemembered) {
  const std::string regionsChecked = "0\r\n0\r\n3\r\n0\r\n0\r\n0\r\n1\r\n";
  // Dart: tip (8, 2), barbs (5, 0) and (5, 4) end on the shaft line at (6, 2); the triangle
  // stands apart.
  GivenInput("0 2 10 2\n5 0 8 2\n8 2 5 4\n5 0 6 2\n5 4 6 2\n20 0 24 0\n24 0 20 3\n20 3 20 0\n");
  GivenSettings(regionsChecked);
  form_.FormShow();
  EXPECT_TRUE(view_.RegionFillChecked());
  form_.Button1Click();
  form_.FormClose();
  // The dart's two halves (the shaft runs from its notch to its tip), then the triangle.
  const std::string answer = Answer();
  EXPECT_EQ(answer.rfind("lc3\r\nsl ", 0), 0u) << answer;
  EXPECT_EQ(answer.size() - answer.find("sl 20 0 24 0 20 3\r\n"), std::string("sl 20 0 24 0 20 3\r\n").size())
      << answer;
  std::size_t solids = 0;
  for (std::size_t at = answer.find("sl "); at != std::string::npos; at = answer.find("sl ", at + 1)) ++solids;
  EXPECT_EQ(solids, 3u) << answer;
  EXPECT_EQ(Settings(), regionsChecked);

  view_.SetRegionFillChecked(false);  // unchecked before the next close: six lines again
  form_.FormClose();
  EXPECT_EQ(Settings(), "0\r\n0\r\n3\r\n0\r\n0\r\n0\r\n");
}

struct AnswerCase {
  const char* name;
  std::string input;
  bool curve;
  std::string answer;
};

class FormAnswerTest : public FormTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FormAnswerTest, OkAnswers) {
  GivenInput(GetParam().input);
  if (GetParam().curve) GivenSettings(kCurveChecked);
  form_.FormShow();
  form_.Button1Click();
  form_.FormClose();
  EXPECT_EQ(Answer(), GetParam().answer);
}

// Input head: layer group 1 of the given scale, selected first.
std::string GroupOneScaledBy(const char* scale) {
  return std::string("hs 1 ") + scale + " 1 1 1 1 1 1 1 1 1 1 1 1 1 1\nlg1\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormAnswerTest,
    ::testing::Values(
        // The 1e-8 point tolerance holds in the common unit, after each line is divided by its
        // group's scale: a gap of 5e-7 in a group of scale 100 closes; 5e-9 in a group of scale
        // 0.01 is 5e-7 in the common unit and does not. The answer is in group 1's unit.
        AnswerCase{"GapWithinToleranceAfterScaling",
                   GroupOneScaledBy("100") + "0 0 400 0\n400.0000005 0 0 300\n0 300 0 0\n", false,
                   "lc1\r\nsl 0 0 400 0 0 300\r\n"},
        AnswerCase{"GapBeyondToleranceAfterScaling",
                   GroupOneScaledBy("0.01") + "0 0 4 0\n4.000000005 0 0 3\n0 3 0 0\n", false,
                   kSelectTrianglesAnswer},
        // Triangles whose vertices coincide are found but not written: the colour (and the
        // curve bracket) still stand, and no message is given.
        AnswerCase{"OnlyTrianglesWithCoincidingVertices",
                   "0 0 4 0\n4 0 4 0\n4 0 0 0\n7 7 9 7\n9 7 9.000000005 7\n9.000000005 7 7 7\n", false,
                   "lc1\r\n"},
        AnswerCase{"OnlyTrianglesWithCoincidingVerticesInACurve", "0 0 4 0\n4 0 4 0\n4 0 0 0\n", true,
                   "lc1\r\npl\r\n#\r\n"},
        // Three distinct points on one line are no coinciding vertices: written in found order.
        AnswerCase{"CollinearTriangleIsWritten", "0 0 4 0\n4 0 2 0\n2 0 0 0\n", false,
                   "lc1\r\nsl 0 0 4 0 2 0\r\n"}),
    ByName());

TEST_F(FormTest, MissingExchangeFileAnswersSelectTriangles) {
  form_.FormShow();
  form_.Button1Click();
  form_.FormClose();
  EXPECT_EQ(Answer(), kSelectTrianglesAnswer);
}

TEST_F(FormTest, CancelAnswersHqOrBzAndKeepsTheLoadedChoices) {
  GivenInput(kTwoTriangles);
  GivenSettings("5\r\n-7\r\n12\r\n2\r\n65280\r\n0\r\n");
  form_.FormShow();
  view_.SelectColorIndex(40);
  view_.SetArbitraryColorChecked(true);
  view_.SetColorButtonColor(99);
  view_.SetCurveChecked(true);
  view_.MoveTo(WindowPosition{-30, 60});
  form_.Button2Click();
  EXPECT_TRUE(view_.Closed());
  form_.FormClose();
  EXPECT_EQ(Answer(), "hq\r\n");
  // Position and curve box as at closing; list index and colours as loaded (2 stays 2).
  EXPECT_EQ(Settings(), "-30\r\n60\r\n12\r\n2\r\n65280\r\n1\r\n");

  TempFolder bzFolder;
  WriteBytes(bzFolder / "JWC_TEMP.TXT", "bz\n" + kTwoTriangles);
  HeadlessView view;
  TForm1 form(view, bzFolder / "kelvaro.exe");
  form.FormShow();
  form.Button2Click();
  form.FormClose();
  EXPECT_EQ(ReadBytes(bzFolder / "JWC_TEMP.TXT"), "bz\r\n");
}

TEST_F(FormTest, IndexOutOfTheListSelectsNothingAndMapsToFirstColour) {
  GivenInput("lc4\nlc6\n" + kTwoTriangles);
  GivenSettings("0\r\n0\r\n300\r\n0\r\n0\r\n0\r\n");
  form_.FormShow();
  EXPECT_EQ(view_.SelectedColorIndex(), -1);
  form_.Button1Click();
  form_.FormClose();
  EXPECT_EQ(Answer(), "lc4\r\nsl 0 0 4 0 0 3\r\nsl 4 0 4 3 0 3\r\n");
  EXPECT_EQ(Settings(), "0\r\n0\r\n-1\r\n0\r\n0\r\n0\r\n");
}

TEST_F(FormTest, ColourPickerConfirmedChangesTheButtonCancelledDoesNot) {
  GivenSettings("0\r\n0\r\n0\r\n0\r\n123\r\n0\r\n");
  form_.FormShow();
  view_.pickerConfirms = false;
  view_.pickedColor = 255;
  form_.SpeedButton1Click();
  EXPECT_EQ(view_.seededWith, 123);
  EXPECT_EQ(view_.ColorButtonColor(), 123);
  view_.pickerConfirms = true;
  form_.SpeedButton1Click();
  EXPECT_EQ(view_.ColorButtonColor(), 255);
  EXPECT_FALSE(view_.ArbitraryColorChecked());
  form_.Button1Click();
  form_.FormClose();
  EXPECT_EQ(Settings(), "0\r\n0\r\n0\r\n0\r\n255\r\n0\r\n");
}

TEST_F(FormTest, OutputIsInTheUnitOfTheFirstLayerGroup) {
  const std::string scales = "hs 1 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
  GivenInput(scales + "lg1\n" + kTwoTriangles);
  form_.FormShow();
  form_.Button1Click();
  form_.FormClose();
  EXPECT_EQ(Answer(), "lc1\r\nsl 0 0 4 0 0 3\r\nsl 4 0 4 3 0 3\r\n");

  TempFolder other;
  WriteBytes(other / "JWC_TEMP.TXT", scales + "lg0\n0 0 4 0\n4 0 0 3\nlg1\n0 6 0 0\n");
  HeadlessView view;
  TForm1 form(view, other / "kelvaro.exe");
  form.FormShow();
  form.Button1Click();
  form.FormClose();
  // The group-1 line (0, 6)-(0, 0) is (0, 3)-(0, 0) in the common unit; the answer is in
  // group 0's unit (factor 1).
  EXPECT_EQ(ReadBytes(other / "JWC_TEMP.TXT"), "lc1\r\nsl 0 0 4 0 0 3\r\n");
}

TEST_F(FormTest, ZeroScaleOfTheFirstGroupGivesFactorOne) {
  GivenInput("hs 0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n" + kTwoTriangles);
  form_.FormShow();
  form_.Button1Click();
  form_.FormClose();
  EXPECT_EQ(Answer(), "lc1\r\nsl 0 0 4 0 0 3\r\nsl 4 0 4 3 0 3\r\n");
}

TEST_F(FormTest, SettingsFileThatCannotBeWrittenStillAnswers) {
  std::filesystem::create_directory(folder_ / "kelvaro.dat");
  GivenInput(kTwoTriangles);
  form_.FormShow();
  form_.Button1Click();
  form_.FormClose();
  EXPECT_EQ(Answer(), "lc1\r\nsl 0 0 4 0 0 3\r\nsl 4 0 4 3 0 3\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "kelvaro.dat"));
}

// Lines that are missing, unreadable or cut off by a read error take their defaults; the lines
// read before a read error stay.
TEST(SettingsFileTest, ShortAndUnreadableLinesGiveDefaults) {
  struct Case {
    const char* bytes;
    std::int32_t left, top, index;
    bool arbitrary, curve;
    std::int32_t color;
    std::size_t readFailsAfter = kNoReadFault;
  };
  const char* const kFull = "100\r\n200\r\n12\r\n1\r\n255\r\n1\r\n";
  const Case cases[] = {
      {"", 0, 0, 0, false, false, 0},
      {"100\r\n200\r\n12\r\n", 100, 200, 12, false, false, 0},
      {"abc\r\n200\r\n3\r\n1\r\n255\r\nTRUE\r\n", 0, 200, 3, true, true, 255},
      {"1\n2\n3\n2\n4\n ON \n", 1, 2, 3, false, true, 4},
      {"1\r\n2\r\n3\r\n1\r\n4\r\n0\r\nextra\r\n", 1, 2, 3, true, false, 4},
      {"1\r\n2\r\n3\r\n1\r\n4\r\nyes\r\n", 1, 2, 3, true, false, 4},
      {kFull, 100, 200, 12, false, false, 0, 15},  // the error right after line 3
      {kFull, 100, 200, 0, false, false, 0, 13},   // line 3 cut off inside
      {kFull, 0, 0, 0, false, false, 0, 0},
      {kFull, 100, 200, 12, true, false, 255, 24},  // inside the last line end
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteBytes(folder / "kelvaro.dat", c.bytes);
    HeadlessView view;
    TForm1 form(view, folder / "kelvaro.exe");
    InjectReadFault(c.readFailsAfter);
    form.FormShow();
    InjectReadFault(kNoReadFault);
    EXPECT_EQ(view.Position().Left, c.left) << c.bytes << " read error after " << c.readFailsAfter;
    EXPECT_EQ(view.Position().Top, c.top) << c.bytes;
    EXPECT_EQ(view.SelectedColorIndex(), c.index) << c.bytes;
    EXPECT_EQ(view.ArbitraryColorChecked(), c.arbitrary) << c.bytes;
    EXPECT_EQ(view.CurveChecked(), c.curve) << c.bytes;
    EXPECT_EQ(view.ColorButtonColor(), c.color) << c.bytes;
  }
}

TEST(SettingsFileTest, NameIsTheExecutablePathWithDat) {
  HeadlessView view;
  EXPECT_EQ(TForm1(view, "/opt/k/tool.exe").SettingsFilePath(), std::filesystem::path("/opt/k/tool.dat"));
  EXPECT_EQ(TForm1(view, "/opt/k/kelvaro").SettingsFilePath(), std::filesystem::path("/opt/k/kelvaro.dat"));
}

}  // namespace
