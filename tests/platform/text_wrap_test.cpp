// Breaking printed text into lines that fit a width.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QMap>

#include "platform/text_wrap.h"

using platform::wrapText;

namespace {

QFontMetricsF metrics() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(180);  // 9 pt in twips
  f.setHintingPreference(QFont::PreferNoHinting);
  return QFontMetricsF(f);
}

}  // namespace

TEST(TextWrap, BreaksBetweenWordsThenValuesThenInsideAValueKeepsNumbersAndPhonesWholeAndLosesNoLetter) {
  const QFontMetricsF fm = metrics();
  auto w = [&](const char* s) { return fm.horizontalAdvance(QString::fromUtf8(s)) + 1; };
  struct Case {
    const char* text;
    double width;
    QStringList lines;  // empty: only the general rules are checked
  } cases[] = {
      {"<COPOU><SÃRÃRIE>", w("<SÃRÃRIE>"), {"<COPOU>", QString::fromUtf8("<SÃRÃRIE>")}},
      {"<COPOU><SÃRÃRIE><TATARASI>", w("<COPOU><SÃRÃRIE>"),
       {QString::fromUtf8("<COPOU><SÃRÃRIE>"), "<TATARASI>"}},
      // A blank is the first choice, also where a value boundary would fit more.
      {"<A><B> <C><D>", w("<A><B> <C>"), {"<A><B>", "<C><D>"}},
      {"Bd. Carol I nr 12", w("Bd. Carol I"), {"Bd. Carol I", "nr 12"}},
      // Between two values before inside one; inside one at its blanks, never between two
      // digits; a phone and a date with its time stay whole.
      {"<BD. INDEPENDENŢEI><COPOU>", w("<BD. INDEPENDENŢEI>"), {QString::fromUtf8("<BD. INDEPENDENŢEI>"), "<COPOU>"}},
      {"<CASÃ DE VACANTÃ><VILA>", w("<CASÃ DE VACANTÃ><VI"), {QString::fromUtf8("<CASÃ DE VACANTÃ>"), "<VILA>"}},
      {"<APARTAMENT><CASÃ DE VACANTÃ>", w("<APARTAMENT><CASÃ DE"),
       {"<APARTAMENT>", QString::fromUtf8("<CASÃ DE VACANTÃ>")}},
      {"<STR. MIHAI EMINESCU>", w("<STR. MIHAI"), {"<STR. MIHAI", "EMINESCU>"}},
      {"<BD. 21 DECEMBRIE 1989>", w("DECEMBRIE 1989>"), {"<BD. 21", "DECEMBRIE 1989>"}},
      {"0722 123 456, 0744 987 654", w("0722 123 456, 0744"), {"0722 123 456,", "0744 987 654"}},
      // Typed without blanks: after a "/" between two phones, after a "," or ";" between
      // the parts of an address; never inside an amount, a date, a number.
      {"0722123456/0744555666/0721000111", w("0722123456/0744555666/07"), {"0722123456/0744555666/", "0721000111"}},
      {"0722 123 456/0744 555 666", w("0722 123 456/07"), {"0722 123 456/", "0744 555 666"}},
      {"NR.12,BL.A3,SC.B;ET.4,AP.45", w("NR.12,BL.A3,"), {"NR.12,BL.A3,", "SC.B;ET.4,", "AP.45"}},
      {"1,000,000.00 EURO 15/12/2026", w("1,000,000.00 EURO 15/1"), {"1,000,000.00 EURO", "15/12/2026"}},
      {"12/10/2026 10:30:00 sosit", w("12/10/2026 10:30:00 so"), {"12/10/2026 10:30:00", "sosit"}},
      {"scurt", w("scurt"), {"scurt"}},
      {"rand1\nrand2", w("rand1 rand2"), {"rand1", "rand2"}},
      // No blank and no value boundary: between letters, each line as full as it fits,
      // three letters at least left to the next.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", w("ABCDEFG"), {}},
      {"<VANZARE>", w("<VANZARE"), {"<VANZA", "RE>"}},
      // Narrower than a letter: one letter a line, none lost.
      {"ÃBC", 10, {QString::fromUtf8("Ã"), "B", "C"}},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    const QStringList lines = wrapText(text, fm, c.width);
    if (!c.lines.isEmpty()) {
      EXPECT_EQ(lines, c.lines);
    }
    QString joined;
    for (const QString& l : lines) {
      if (l.size() > 1) {
        EXPECT_LE(fm.horizontalAdvance(l), c.width) << l.toStdString();
      }
      joined += l;
    }
    QString letters = text;
    letters.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
    EXPECT_EQ(joined.remove(QLatin1Char(' ')), letters);
  }
  // The widest piece kept whole, and a "<" never closed is a letter like any other.
  struct Piece {
    const char* text;
    const char* widest;
  } pieces[] = {
      {"<BD. INDEPENDENŢEI><A> B", "INDEPENDENŢEI>"},
      {"Tel 0722 123 456", "0722 123 456"},
      {"1 < 2 cu mult", "mult"},
      {"rand\r\nINTERMEDIAR", "INTERMEDIAR"},
  };
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.text);
    EXPECT_DOUBLE_EQ(platform::widestWord(QString::fromUtf8(p.text), fm),
                     fm.horizontalAdvance(QString::fromUtf8(p.widest)));
  }
  const QStringList alphabet = wrapText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), fm, w("ABCDEFG"));
  EXPECT_GE(alphabet.size(), 4);
  EXPECT_TRUE(wrapText(QString(), fm, 100).isEmpty());
}

// The widths a page fitting reads at one size after another: at each size the widest line
// and the widest piece of all the texts, as measuring every text there gives them, though
// each size after the first measures only the texts that can be the widest.
TEST(TextWrap, TheWidthsOfManyTextsAtEachSizeAreThoseOfTheWidestText) {
  const QStringList texts = {QStringLiteral("<APARTAMENT>"), QStringLiteral("0722 123 456"),
                             QStringLiteral("ION POPESCU"), QStringLiteral("665,000.00"),
                             QString::fromUtf8("<BD. INDEPENDENŢEI><COPOU>"), QStringLiteral("iii iii iii"),
                             QStringLiteral("MMMMMMMMMM"), QStringLiteral("rand\r\nINTERMEDIAR"),
                             QStringLiteral("  cu blancuri  "), QStringLiteral("<APARTAMENT>"), QString()};
  platform::MeasuredTexts measured = platform::measuredTexts(texts);
  for (int pixels : {200, 180, 150, 120, 190}) {
    SCOPED_TRACE(pixels);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF fm(f);
    double line = 0, word = 0;
    for (const QString& t : texts) {
      line = std::max(line, fm.horizontalAdvance(t));
      word = std::max(word, platform::widestWord(t, fm));
    }
    const platform::TextWidths got = platform::textWidths(measured, fm);
    EXPECT_DOUBLE_EQ(got.word, word);
    EXPECT_DOUBLE_EQ(got.line, line);
    EXPECT_DOUBLE_EQ(got.number, fm.horizontalAdvance(QStringLiteral("0722 123 456")));
  }
  // Every word kept apart, with the texts that hold it, for a page that has to break some;
  // the pieces that hold a digit are no words.
  const platform::MeasuredTexts words = platform::measuredTexts(
      {"<APARTAMENT>", "<APARTAMENT><GARSONIERA>", "0722 123 456", "A29856 <APARTAMENT> <APARTAMENT>", "<3>"});
  QMap<QString, int> cells;
  for (qsizetype i = 0; i < words.words.size(); ++i) cells[words.words[i]] = words.wordCells[static_cast<size_t>(i)];
  EXPECT_EQ(cells, (QMap<QString, int>{{"<APARTAMENT>", 3}, {"<GARSONIERA>", 1}}));
  EXPECT_EQ(words.numbers, (QStringList{"0722 123 456", "A29856", "<3>"}));
}

// The pieces a line keeps whole in what agents type without blanks, and a code kept whole
// as one piece; where a column breaks words, each text once with the width of its widest
// word and how many times it comes.
TEST(TextWrap, PiecesTypedWithoutBlanksCodesKeptWholeAndWhereTextsBreakWords) {
  const platform::MeasuredTexts typed = platform::measuredTexts(
      {QString::fromUtf8("STR.GENERAL-CONSTANTIN-BUDIŞTEANU NR.12,BL.A3,SC.B,ET.4,AP.45"),
       "0722123456/0744555666/0721000111", "1,000,000.00", "15/12/2026", "0232/214455", "NR. 12/3", "12,5"});
  EXPECT_EQ(typed.numbers, (QStringList{"NR.12,", "BL.A3,", "ET.4,", "AP.45", "0722123456/", "0744555666/",
                                        "0721000111", "1,000,000.00", "15/12/2026", "0232/214455", "12/3", "12,5"}));
  EXPECT_EQ(typed.words, (QStringList{QString::fromUtf8("STR.GENERAL-CONSTANTIN-BUDIŞTEANU"), "SC.B,", "NR."}));

  const platform::MeasuredTexts codes = platform::measuredTexts({"AP 1234", "A29856", " T5-P1 ", ""}, true);
  EXPECT_EQ(codes.numbers, (QStringList{"AP 1234", "A29856", "T5-P1"}));
  EXPECT_TRUE(codes.words.isEmpty());
  EXPECT_TRUE(codes.lines.isEmpty());

  const QFontMetricsF fm = metrics();
  const platform::MeasuredTexts texts = platform::measuredTexts(
      {"<APARTAMENT>", "<APARTAMENT><GARSONIERA>", "0722 123 456", "A29856 <APARTAMENT> <APARTAMENT>", "<3>",
       "<APARTAMENT>"});
  std::vector<std::pair<double, int>> got;
  for (const platform::WordWidth& w : platform::wordWidths(texts, fm)) {
    EXPECT_EQ(w.rank, platform::kTextWord);
    got.push_back({w.width, w.cells});
  }
  const double apartament = fm.horizontalAdvance("<APARTAMENT>");
  const double widest = std::max(apartament, fm.horizontalAdvance("<GARSONIERA>"));
  EXPECT_EQ(got, (std::vector<std::pair<double, int>>{{apartament, 2}, {widest, 1}, {apartament, 1}}));
  for (const platform::WordWidth& w : platform::wordWidths(texts, fm, platform::kHeadingWord))
    EXPECT_EQ(w.rank, platform::kHeadingWord);
}
