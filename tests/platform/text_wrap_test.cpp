// Breaking printed text into lines that fit a width: the places a line ends, best first,
// the numbers that never break, and the count of lines a page fitting reads without
// wrapping, the same as wrapText's.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <cmath>
#include <random>

#include "platform/text_wrap.h"
#include "support/qstring_printer.h"

using platform::wrapText;


namespace {

// A mark a line may end after: a phone's "/" or ",", ";", "-", ".".
bool isMarkChar(QChar c) { return QStringLiteral("/,;-.").contains(c); }

// Whether the text is a number that never breaks, with the marks right after it that stay
// on its line ("0722123456/").
bool numberWithItsMarks(const QString& t) {
  QString number = t;
  while (!number.isEmpty() && isMarkChar(number.back())) number.chop(1);
  return !number.isEmpty() && platform::wholeNumbersOf(t) == QStringList{number};
}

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
      // Typed without blanks: after a "/" between two phones, in each notation, after a
      // "-" between two phones, after a "," or ";" between the parts of an address or a
      // list; never inside an amount, a date, a number.
      {"0722123456/0744555666/0721000111", w("0722123456/0744555666/07"), {"0722123456/0744555666/", "0721000111"}},
      {"0722 123 456/0744 555 666", w("0722 123 456/07"), {"0722 123 456/", "0744 555 666"}},
      {"+40722123456/+40744555666/+40721000111", w("+40722123456/+40744555666/+4"),
       {"+40722123456/+40744555666/", "+40721000111"}},
      {"0722-123-456/0744-555-666", w("0722-123-456/07"), {"0722-123-456/", "0744-555-666"}},
      {"0722.123.456/0744.555.666", w("0722.123.456/07"), {"0722.123.456/", "0744.555.666"}},
      {"0722123456-0744555666", w("0722123456-07"), {"0722123456-", "0744555666"}},
      {"NR.12,BL.A3,SC.B;ET.4,AP.45", w("NR.12,BL.A3,"), {"NR.12,BL.A3,", "SC.B;ET.4,", "AP.45"}},
      {"NR.12,BL.A3;SC.B,ET.4", w("NR.12,BL.A3;SC"), {"NR.12,BL.A3;", "SC.B,ET.4"}},
      {"0722123456;0744555666", w("0722123456;07"), {"0722123456;", "0744555666"}},
      {"COPOU;TATARASI;PACURARI", w("COPOU;TATARASI;P"), {"COPOU;TATARASI;", "PACURARI"}},
      // Where nothing better fits, a piece breaks at its own marks, a blank first: after a
      // "-" or "." ("STR.MIHAI-EMINESCU-NR.12"), at a blank between two digits; a number
      // that never breaks stays whole ("123.456" reads as an amount).
      {"STR.MIHAI-EMINESCU-NR.12-BL.A3-SC.B-ET.4-AP.45", w("STR.MIHAI-EMINESCU-N"),
       {"STR.MIHAI-EMINESCU-", "NR.12-BL.A3-SC.B-ET.4-", "AP.45"}},
      {"SC IMOBILIARE-2000-INVEST-GRUP SRL", w("IMOBILIARE-2000-"), {"SC", "IMOBILIARE-2000-", "INVEST-GRUP SRL"}},
      {"0722 123 456", w("0722 123 4"), {"0722", "123 456"}},
      {"0722.123.456", w("0722.123."), {"0722.", "123.456"}},
      {"https://www.imobiliare-iasi.ro/oferte/apartament-3-camere", w("www.imobiliare-iasi.ro/"),
       {"https://", "www.imobiliare-iasi.ro/", "oferte/", "apartament-3-camere"}},
      {"apartament-3-camere-copou-bl-a3-ap-45", w("apartament-3-camere-c"),
       {"apartament-3-camere-", "copou-bl-a3-ap-45"}},
      // Narrower than an amount, a date or a time, they stand whole on their line; more
      // than fifteen digits in a row are no number that stays whole.
      {"125.000,00", w("125.0"), {"125.000,00"}},
      {"12,345,678.90 LEI", w("12,345"), {"12,345,678.90", "LEI"}},
      {"15/12/2026 10:30:00", w("15/12/2026 10"), {"15/12/2026", "10:30:00"}},
      {"RO49RNCB0082004512340001", w("RO49RNCB00820045"), {"RO49RNCB00820045", "12340001"}},
      // A personal code of thirteen digits, a run of fifteen, a date with a two-digit year.
      {"CNP 1800101223344", w("CNP 18001"), {"CNP", "1800101223344"}},
      {"IMEI 356938035643809 ok", w("IMEI 3569380"), {"IMEI", "356938035643809", "ok"}},
      {"SOSIT 15.12.26 ora 10", w("15.12.2"), {"SOSIT", "15.12.26", "ora 10"}},
      // An e-mail ends its lines after "@" and "." before between letters.
      {"ION.POPESCU1980@YAHOO.COM", w("POPESCU1980@YA"), {"ION.", "POPESCU1980@", "YAHOO.COM"}},
      // A number's mark is where its line ends, not part of the number: narrower than the
      // two, the number stands whole with its mark hanging past the line, never a mark alone
      // on a line; a mark standing alone between blanks stays with the number before it,
      // goes with the word after it, before a number with the word before it.
      {"0722123456/0744555666", w("0722123456/"), {"0722123456/", "0744555666"}},
      {"0722123456/0744555666", w("0722123456"), {"0722123456/", "0744555666"}},
      {"+40722123456/+40744555666/+40721000111", w("+40722123456"),
       {"+40722123456/", "+40744555666/", "+40721000111"}},
      {"0722123456, ION.POPESCU1980@YAHOO.COM", w("POPESCU1980@"), {"0722123456,", "ION.", "POPESCU1980@", "YAHOO.COM"}},
      {"0232 214 455 / 0744 555 666", w("0232 214 455 / 07"), {"0232 214 455 /", "0744 555 666"}},
      {"0232 214 455 / 0744 555 666", w("0232 214 455"), {"0232", "214 455 /", "0744 555 666"}},
      {"POPESCU / ŞTEFAN", w("POPESCU / Ş"), {"POPESCU", QString::fromUtf8("/ ŞTEFAN")}},
      {"POPESCU / 0722123456", w("POPESCU / 07"), {"POPESCU /", "0722123456"}},
      {"/ POPESCU ŞTEFAN", w("/ POPESCU"), {"/ POPESCU", QString::fromUtf8("ŞTEFAN")}},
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
      // Only a letter, or a number that never breaks, stands wider than the line (with the
      // mark right after it hanging past it); no mark stands alone on a line.
      if (l.size() > 1 && !numberWithItsMarks(l)) {
        EXPECT_LE(fm.horizontalAdvance(l), c.width) << l.toStdString();
      }
      EXPECT_FALSE(l.size() == 1 && isMarkChar(l[0]) && text.size() > 1) << "a mark alone";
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
    EXPECT_DOUBLE_EQ(got.number, fm.horizontalAdvance(QStringLiteral("665,000.00")));
  }
  // Each text once, with how many of the texts given it stands for, and each text given as
  // its place there; the numbers that never break, each once.
  const platform::MeasuredTexts words = platform::measuredTexts(
      {"<APARTAMENT>", "<APARTAMENT><GARSONIERA>", "0722 123 456", "", "A29856 <APARTAMENT> <APARTAMENT>", "<3>",
       "<APARTAMENT>"});
  EXPECT_EQ(words.texts, (QStringList{"<APARTAMENT>", "<APARTAMENT><GARSONIERA>", "0722 123 456",
                                      "A29856 <APARTAMENT> <APARTAMENT>", "<3>"}));
  EXPECT_EQ(words.cells, (std::vector<int>{2, 1, 1, 1, 1}));
  EXPECT_EQ(words.rows, (std::vector<int>{0, 1, 2, -1, 3, 4, 0}));
  // "123 456" reads as an amount.
  EXPECT_EQ(words.numbers, (QStringList{"0722", "123 456", "29856", "3"}));
}

// The pieces a line keeps whole where it can in what agents type without blanks, and the
// numbers that never break in them: an amount, a date, a number "12/3", a run of digits
// with the "+" before it (the mark after it a place where its line ends); a code kept
// whole is one number.
TEST(TextWrap, PiecesTypedWithoutBlanksTheNumbersThatNeverBreakAndCodesKeptWhole) {
  const platform::MeasuredTexts typed = platform::measuredTexts(
      {QString::fromUtf8("STR.GENERAL-CONSTANTIN-BUDIŞTEANU NR.12,BL.A3,SC.B,ET.4,AP.45"),
       "0722123456/0744555666/0721000111", "1,000,000.00", "15/12/2026", "0232/214455", "NR. 12/3", "12,5",
       "+40722123456/+40744555666", "125.000,00 LEI", "12/10/2026 10:30:00"});
  EXPECT_EQ(typed.pieces,
            (QStringList{QString::fromUtf8("STR.GENERAL-CONSTANTIN-BUDIŞTEANU"), "NR.12,", "BL.A3,", "SC.B,", "ET.4,",
                         "AP.45", "0722123456/", "0744555666/", "0721000111", "1,000,000.00", "15/12/2026",
                         "0232/214455", "NR.", "12/3", "12,5", "+40722123456/", "+40744555666", "125.000,00", "LEI",
                         "12/10/2026 10:30:00"}));
  // The mark after a number is no part of it: a line ends there.
  EXPECT_EQ(typed.numbers, (QStringList{"12", "3", "4", "45", "0722123456", "0744555666", "0721000111",
                                        "1,000,000.00", "15/12/2026", "0232", "214455", "12/3", "12,5",
                                        "+40722123456", "+40744555666", "125.000,00", "12/10/2026", "10:30:00"}));

  const platform::MeasuredTexts codes = platform::measuredTexts({"AP 1234", "A29856", " T5-P1 ", ""}, true);
  EXPECT_EQ(codes.numbers, (QStringList{"AP 1234", "A29856", "T5-P1"}));
  EXPECT_EQ(codes.pieces, codes.numbers);
  EXPECT_TRUE(codes.lines.isEmpty());
  const platform::WrapModel whole(codes, metrics(), 0);
  for (int t = 0; t < whole.textCount(); ++t) {
    bool broken = true;
    EXPECT_EQ(whole.lines(t, 10, &broken), 1) << "a code on one line however narrow";
    EXPECT_FALSE(broken);
  }
}

// The words of a column's texts as a page fitting weighs them: each piece once, as wide as
// its letters with the column's room beside them, and how many rows hold it (a row
// counted once however often its text holds the word); at its width, wrapText keeps it
// whole in every text that holds it, and a twip narrower breaks it, but for a phone.
TEST(TextWrap, TheWordsOfAColumnAndTheRowsThatHoldThem) {
  const QFontMetricsF fm = metrics();
  const QStringList rows = {"<APARTAMENT>", "<APARTAMENT>",        "<APARTAMENT><GARSONIERA>", "<CASA><VILA>",
                            "",             "<APARTAMENT> <CASA>", "0722123456/0744555666",     "<CASA><CASA>"};
  const platform::MeasuredTexts measured = platform::measuredTexts(rows);
  const platform::WrapModel model(measured, fm, 3);
  const struct {
    const char* word;
    int rows;
    bool breaksNarrower;  // a phone never breaks (its mark hangs past the line)
  } words[] = {{"<APARTAMENT>", 4, true}, {"<GARSONIERA>", 1, true}, {"<CASA>", 3, true},
               {"<VILA>", 1, true},       {"0722123456/", 1, false}, {"0744555666", 1, false}};
  ASSERT_EQ(model.pieces().size(), std::size(words));
  for (const auto& w : words) {
    SCOPED_TRACE(w.word);
    const double width = fm.horizontalAdvance(QString::fromUtf8(w.word)) + 3;
    const auto it = std::find_if(model.pieces().begin(), model.pieces().end(),
                                 [&](const platform::WrapModel::Piece& p) { return std::abs(p.width - width) < 1e-6; });
    ASSERT_NE(it, model.pieces().end()) << "a piece as wide as the word";
    EXPECT_EQ(it->rows, w.rows);
    const int piece = static_cast<int>(it - model.pieces().begin());
    for (int t = 0; t < model.textCount(); ++t) {
      const QString& text = measured.texts[t];
      const std::vector<int>& held = model.piecesOf(t);
      const bool holds = std::find(held.begin(), held.end(), piece) != held.end();
      EXPECT_EQ(holds, text.contains(QString::fromUtf8(w.word))) << text.toStdString();
      if (!holds) continue;
      const QStringList wide = wrapText(text, fm, width - 3), narrow = wrapText(text, fm, width - 4);
      const auto whole = [&](const QStringList& lines) {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(QString::fromUtf8(w.word)); });
      };
      EXPECT_TRUE(whole(wide)) << text.toStdString() << ": " << wide.join(" | ").toStdString();
      EXPECT_EQ(whole(narrow), !w.breaksNarrower) << text.toStdString() << ": " << narrow.join(" | ").toStdString();
    }
  }
}

// The lines a page fitting counts for a text at a width, without wrapping it, are those
// wrapText gives it, it breaks a piece where wrapText ends a line inside one, and no line
// holds a mark alone (a phone's "/" or "," stays with its number): the
// agency's values and values of random lengths drawn from its notations, at every width
// from a letter to their line (seeded: a failure names the text and the width).
TEST(TextWrap, TheLinesCountedForAPageAreThoseWrapTextGives) {
  const QFontMetricsF fm = metrics();
  QStringList texts = {QString::fromUtf8("SC IMOBILIARE-2000-INVEST-GRUP SRL"), "+40722123456/+40744555666/+40721000111",
                       "0722-123-456/0744-555-666", "0722.123.456/0744.555.666", "0722123456-0744555666",
                       "STR.MIHAI-EMINESCU-NR.12-BL.A3-SC.B-ET.4-AP.45",
                       "FOTOGRAFII: https://www.imobiliare-iasi.ro/oferte/apartament-3-camere-copou?cod=29856",
                       "<COPOU><TATARASI>", "<BD. 21 DECEMBRIE 1989>", "0232 214 455 / 0744 555 666", "12,345,678.90",
                       "CENTRALA PROPRIE, PARCHET, GRESIE SI FAIANTA, LA 5 MIN DE PIATA", "<VANZARE><INCHIRIERE>",
                       "rand1\nrand2 lung de tot", "  cu blancuri  ", "COPOU;TATARASI;PACURARI"};
  std::mt19937 random(98);
  const QStringList parts = {"IONESCU", "-", "2000", "/", "+40722123456", ".", "SRL", " ", "0744 555 666", ",",
                             "<COPOU>", ";", "NR.12", "15/12/2026", "1,000,000.00", QString::fromUtf8("ŞTEFAN")};
  for (int k = 0; k < 60; ++k) {
    QString t;
    for (int n = 1 + static_cast<int>(random() % 9); n > 0; --n) t += parts[static_cast<qsizetype>(random() % parts.size())];
    texts << t;
  }
  const platform::MeasuredTexts measured = platform::measuredTexts(texts);
  const platform::WrapModel model(measured, fm, 3);
  for (int t = 0; t < model.textCount(); ++t) {
    const QString& text = measured.texts[t];
    for (double width = 20; width <= model.lineWidth(t) + 40; width += 13) {
      SCOPED_TRACE(testing::Message() << text.toStdString() << " at " << width);
      const QStringList lines = wrapText(text, fm, width - 3);
      bool broken = false;
      EXPECT_EQ(model.lines(t, width, &broken), lines.size()) << lines.join(" | ").toStdString();
      // A piece breaks where, and only where, one wider than the line is more than a
      // number that never breaks (with the mark right after it).
      double widest = 0;
      for (const QString& paragraph : text.split('\n'))
        for (const QString& piece : platform::measuredTexts({paragraph}).pieces)
          if (!numberWithItsMarks(piece)) widest = std::max(widest, fm.horizontalAdvance(piece));
      if (std::abs(widest - (width - 3)) < 1) continue;
      const bool across = widest > width - 3;
      EXPECT_EQ(broken, across) << lines.join(" | ").toStdString();
      // No mark stands alone on a line beside a text that holds more than marks (where the
      // line holds a letter).
      const auto marksOnly = [](const QString& l) {
        return std::all_of(l.begin(), l.end(), [](QChar c) { return isMarkChar(c) || c == ' '; });
      };
      double letter = 0;
      for (QChar c : text) letter = std::max(letter, fm.horizontalAdvance(c));
      for (const QString& paragraph : text.split('\n')) {
        if (!marksOnly(paragraph) && width - 3 >= letter) {
          for (const QString& l : wrapText(paragraph, fm, width - 3))
            EXPECT_FALSE(marksOnly(l)) << "a mark alone: " << lines.join(" | ").toStdString();
        }
      }
    }
  }
}

// A column's widths at a size: a number never breaks, so every amount, phone or code
// counts for its floor whatever its share of the rows (one row's "1,089,518.83", one typed
// phone with the "/" after it); the longest words of a handful of rows, one in twenty or
// fewer, leave the pieces most rows hold (what the letters follow), and those of one row
// in a hundred or fewer the widest piece too.
TEST(TextWrap, ANumberCountsWhateverItsShareAndAHandfulOfLongWordsLeaveWhatMostRowsNeed) {
  const QFontMetricsF fm = metrics();
  QStringList texts(300, QStringLiteral("<VANZARE>"));
  texts << "1,089,518.83" << "0040722123456/0722123456";
  texts += QStringList(10, QStringLiteral("SCIMOBILIARECONSTRUCTINVEST"));
  texts += QStringList(2, QStringLiteral("SCIMOBILIARECONSTRUCTINVESTGRUPMUNTENIANORD"));
  platform::MeasuredTexts measured = platform::measuredTexts(texts);
  const platform::TextWidths w = platform::textWidths(measured, fm);
  EXPECT_DOUBLE_EQ(w.number, fm.horizontalAdvance("0040722123456"));
  EXPECT_DOUBLE_EQ(w.marked, fm.horizontalAdvance("0040722123456/"));
  EXPECT_DOUBLE_EQ(w.word, fm.horizontalAdvance("SCIMOBILIARECONSTRUCTINVEST")) << "ten rows of 314 steer the widths";
  EXPECT_DOUBLE_EQ(w.common, std::max(fm.horizontalAdvance("<VANZARE>"), fm.horizontalAdvance("0040722123456")))
      << "twelve rows of 314 leave the letters";
  const platform::MeasuredTexts codes = platform::measuredTexts(QStringList(200, QStringLiteral("A1")) << "AP 12345", true);
  platform::MeasuredTexts kept = codes;
  EXPECT_DOUBLE_EQ(platform::textWidths(kept, fm).number, fm.horizontalAdvance("AP 12345")) << "the one long code";
}
