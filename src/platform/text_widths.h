#pragma once
// The widths of texts in one font, for the text wrapping (text_wrap.h) alone: each text,
// letter and pair of letters measured once (Widths); for the many texts a page fitting
// measures, the font's widths kept from one fitting to the next (FontWidths).
//
//   Widths widths(fm, &FontWidths::of(fm));
//   const double w = widths.of(text);
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/line_breaks.h"

namespace platform::wrapping {

// The widths of texts in one font, for the many texts a page fitting measures: each
// letter measured once, and each pair of letters side by side once (the kerning between
// them), a text as wide as the sum of its letters and its pairs, as the font lays out
// letters of the Latin alphabets, digits and marks. A text holding another letter (a mark
// that combines with the one before it, a letter the font may shape with its neighbours, a
// tab) is measured whole; so is every text of a font whose probes do not add up so.
class FontWidths {
 public:
  // The widths of the font of `fm`, kept for the next texts measured in it.
  static FontWidths& of(const QFontMetricsF& fm) {
    struct Kept {
      std::array<double, 8> key;
      std::unique_ptr<FontWidths> widths;
    };
    static std::vector<Kept> kept;
    // What tells the fonts apart: their metrics, and a kerned pair.
    const std::array<double, 8> key{fm.height(),       fm.ascent(),  fm.averageCharWidth(), fm.maxWidth(),
                                    fm.xHeight(),      fm.leading(), fm.horizontalAdvance(QLatin1Char('W')),
                                    fm.horizontalAdvance(QStringLiteral("AV"))};
    for (Kept& k : kept)
      if (k.key == key) return *k.widths;
    if (kept.size() >= 16) kept.erase(kept.begin());
    kept.push_back({key, std::make_unique<FontWidths>(fm)});
    return *kept.back().widths;
  }

  explicit FontWidths(const QFontMetricsF& fm) : fm_(fm) {
    letters_.fill(-1);
    for (const QString& probe : {QStringLiteral("AVATAR LTA"), QStringLiteral("0722 123 456/+40744.555"),
                                 QString::fromUtf8("ŞTEFAN-BUDIŞTEANU, Ţ.P.A ţăî"), QStringLiteral("Wo, Ty. P.A")})
      if (sum(probe) != fm_.horizontalAdvance(probe)) exact_ = false;
  }

  double width(QStringView s) {
    if (!exact_ || std::any_of(s.begin(), s.end(), [](QChar c) { return !byLetters(c); }))
      return fm_.horizontalAdvance(s.toString());
    return sum(s);
  }

 private:
  // A letter whose width adds up with its neighbours' in a Latin font.
  static bool byLetters(QChar c) { return c.unicode() >= 0x20 && c.unicode() < kLetters; }
  double letter(QChar c) {
    double& w = letters_[c.unicode()];
    if (w < 0) w = fm_.horizontalAdvance(c);
    return w;
  }
  // The pairs of the first letters met (most texts hold a few dozen) in a table, the others
  // in a hash.
  double pair(QChar a, QChar b) {
    const int ia = slot(a), ib = slot(b);
    if (ia >= 0 && ib >= 0) {
      float& k = table_[static_cast<size_t>(ia * kSlots + ib)];
      if (std::isnan(k)) k = static_cast<float>(kerning(a, b));
      return k;
    }
    const quint32 key = (quint32(a.unicode()) << 16) | b.unicode();
    auto it = pairs_.constFind(key);
    if (it == pairs_.constEnd()) it = pairs_.insert(key, kerning(a, b));
    return *it;
  }
  double kerning(QChar a, QChar b) {
    const QChar both[2] = {a, b};
    return fm_.horizontalAdvance(QString(both, 2)) - letter(a) - letter(b);
  }
  int slot(QChar c) {
    unsigned char& k = slots_[c.unicode()];
    if (k == 255 && used_ < kSlots) k = static_cast<unsigned char>(used_++);
    return k == 255 ? -1 : k;
  }
  double sum(QStringView s) {
    double w = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
      w += letter(s[i]);
      if (i > 0) w += pair(s[i - 1], s[i]);
    }
    return w;
  }

  static constexpr char16_t kLetters = 0x0300;  // the Latin alphabets, before the combining marks
  static constexpr int kSlots = 128;
  QFontMetricsF fm_;
  bool exact_ = true;
  std::array<double, kLetters> letters_;
  std::array<unsigned char, kLetters> slots_ = [] {
    std::array<unsigned char, kLetters> a;
    a.fill(255);
    return a;
  }();
  int used_ = 0;
  // Kernings are whole 64ths of a unit: a float holds them exactly.
  std::vector<float> table_ = std::vector<float>(kSlots * kSlots, std::numeric_limits<float>::quiet_NaN());
  QHash<quint32, double> pairs_;
};

// The widths of texts and letters in a font, each measured once; through the font's
// widths kept (FontWidths) where many texts are measured.
class Widths {
 public:
  explicit Widths(const QFontMetricsF& fm, FontWidths* font = nullptr)
      : fm_(fm), font_(font), blank_(fm.horizontalAdvance(QLatin1Char(' '))) {}
  double of(const QString& s) {
    if (font_) return font_->width(s);
    auto it = texts_.constFind(s);
    if (it == texts_.constEnd()) it = texts_.insert(s, font_ ? font_->width(s) : fm_.horizontalAdvance(s));
    return *it;
  }
  double of(QStringView s) {
    if (font_) return font_->width(s);
    // Looked up without a copy of the text.
    const QString key = QString::fromRawData(s.data(), s.size());
    auto it = texts_.constFind(key);
    if (it == texts_.constEnd()) it = texts_.insert(s.toString(), font_ ? font_->width(s) : fm_.horizontalAdvance(s.toString()));
    return *it;
  }
  double of(QChar c) {
    if (c.unicode() < 0x300) {
      double& w = ascii_[c.unicode()];
      if (w < 0) w = fm_.horizontalAdvance(c);
      return w;
    }
    auto it = letters_.constFind(c);
    if (it == letters_.constEnd()) it = letters_.insert(c, fm_.horizontalAdvance(c));
    return *it;
  }
  double blank() const { return blank_; }
  // What a line of `s` shows: trailing blanks take no room at a line's end.
  double line(QStringView s) {
    while (!s.isEmpty() && isBlank(s.back())) s.chop(1);
    return of(s);
  }

 private:
  const QFontMetricsF& fm_;
  FontWidths* font_;
  double blank_;
  QHash<QString, double> texts_;
  std::array<double, 0x300> ascii_ = [] {
    std::array<double, 0x300> a;
    a.fill(-1);
    return a;
  }();
  QHash<QChar, double> letters_;
};

}  // namespace platform::wrapping
