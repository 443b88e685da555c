/*
 * Finds each setting of a style by walking from the style up its chain of parents to the first one
 * that has its own value, with a fixed fallback at the end. Parents are kept as names and looked
 * up in the owning StyleSet at each read, so a later change to a parent's colour or font reaches
 * the styles that inherit it. The set creates the built-in styles first, then links them.
 */
#include "platform/grid/grid_style.h"

#include <QBitmap>
#include <QImage>

namespace platform::grid {

namespace {
// Counts the starting style too: resolve() looks at no more than 32 styles before it gives the
// fallback.
constexpr int kMaxDepth = 32;
}

const Style* Style::parentStyle() const {
  if (parent_.isEmpty() || owner_ == nullptr) return nullptr;
  return owner_->find(parent_);
}

// `get` returns a style's own optional. One that is set ends the walk even when it holds 0 or
// false, so kAlignLeft (0) on a child still overrides its parent.
template <typename T, typename F>
T Style::resolve(F get, T fallback) const {
  const Style* s = this;
  for (int depth = 0; s != nullptr && depth < kMaxDepth; ++depth) {
    if (auto v = get(*s)) return *v;
    s = s->parentStyle();
  }
  return fallback;
}

// Walks up from the proposed parent; meeting this style means a loop. With Caption under Heading,
// Heading.setParent("Caption") goes Caption, Heading and is refused.
bool Style::setParent(const QString& name) {
  if (owner_ == nullptr) return false;
  const Style* p = owner_->find(name);
  if (p == nullptr || p == this) return false;
  for (int depth = 0; p != nullptr && depth < kMaxDepth; ++depth) {
    if (p == this) return false;
    p = p->parentStyle();
  }
  // Keeps the spelling the parent was added with: "heading" is stored as "Heading".
  parent_ = owner_->find(name)->name();
  return true;
}

VbColor Style::backColor() const {
  return resolve<VbColor>([](const Style& s) { return s.back_; }, VbColor(0x80000005LL));
}
VbColor Style::foreColor() const {
  return resolve<VbColor>([](const Style& s) { return s.fore_; }, VbColor(0x80000008LL));
}
QFont Style::font() const {
  QFont def("Arial");
  def.setPointSizeF(8.25);
  return resolve<QFont>([](const Style& s) { return s.font_; }, def);
}
int Style::alignment() const {
  return resolve<int>([](const Style& s) { return s.align_; }, kAlignGeneral);
}
QPixmap Style::foregroundPicture() const {
  const QPixmap pic = resolve<QPixmap>([](const Style& s) { return s.picture_; }, QPixmap());
  if (pic.isNull() || !transparentPicture()) return pic;
  if (!masked_ || masked_->cacheKey() == 0 || masked_->size() != pic.size()) {
    // The colour of the top-left pixel is the picture's background.
    const QImage img = pic.toImage();
    QPixmap m = pic;
    m.setMask(QBitmap::fromImage(img.createMaskFromColor(img.pixel(0, 0), Qt::MaskInColor)));
    masked_ = m;
  }
  return *masked_;
}
int Style::picturePosition() const {
  return resolve<int>([](const Style& s) { return s.picturePos_; }, kPictureLeft);
}
bool Style::transparentPicture() const {
  return resolve<bool>([](const Style& s) { return s.transparent_; }, false);
}

bool Style::loadForegroundPicture(const QString& path) {
  QImage img;
  if (path.isEmpty() || !img.load(path)) return false;
  picture_ = QPixmap::fromImage(img);
  // The cached picture was cut from the old one; a new picture of the same size would pass the
  // size test in foregroundPicture().
  masked_.reset();
  return true;
}

namespace {
// A colour of -1 means "inherit". The 64-bit fields keep values such as 0x80000005 positive, apart
// from that mark.
struct BuiltIn {
  const char* name;
  const char* parent;
  qint64 back;
  qint64 fore;
};
// Window colours for cells, button face for headings, highlight for selections.
constexpr BuiltIn kBuiltIns[] = {
    {"Normal", "", 0x80000005LL, 0x80000008LL},
    {"Heading", "Normal", 0x8000000FLL, 0x80000012LL},
    {"Footing", "Normal", 0x8000000FLL, 0x80000012LL},
    {"Caption", "Heading", -1, -1},
    {"Selected", "Normal", 0x8000000DLL, 0x8000000ELL},
    {"HighlightRow", "Normal", 0x8000000DLL, 0x8000000ELL},
    {"EvenRow", "Normal", -1, -1},
    {"OddRow", "Normal", -1, -1},
    {"RecordSelector", "Heading", -1, -1},
    {"Inactive", "Heading", -1, -1},
    {"Editor", "Normal", -1, -1},
};
}  // namespace

StyleSet::StyleSet() {
  for (const BuiltIn& b : kBuiltIns) {
    Style* s = add(QString::fromLatin1(b.name));
    if (b.back >= 0) s->setBackColor(VbColor(b.back));
    if (b.fore >= 0) s->setForeColor(VbColor(b.fore));
    if (*b.parent == 0) {
      QFont f("Arial");
      f.setPointSizeF(8.25);
      s->setFont(f);
      s->setAlignment(kAlignGeneral);
    }
  }
  // A second pass, because setParent() refuses names not yet added. It moves Caption,
  // RecordSelector and Inactive from the "Normal" that add() gave them to "Heading".
  for (const BuiltIn& b : kBuiltIns) {
    Style* s = find(QString::fromLatin1(b.name));
    if (*b.parent != 0) s->setParent(QString::fromLatin1(b.parent));
  }
  // Captions and headings centre their text.
  find("Heading")->setAlignment(kAlignCenter);
  // Its own value keeps Caption centred if Heading's alignment changes later.
  find("Caption")->setAlignment(kAlignCenter);
}

Style* StyleSet::find(const QString& name) const {
  auto it = styles_.find(name.toLower());
  return it == styles_.end() ? nullptr : it->second.get();
}

Style* StyleSet::add(const QString& name) {
  if (name.trimmed().isEmpty() || find(name) != nullptr) return nullptr;
  auto style = std::make_unique<Style>(name, this);
  Style* raw = style.get();
  styles_.emplace(name.toLower(), std::move(style));
  // "Normal" itself gets no parent, which makes it the root of the chains.
  if (find("Normal") != nullptr && raw != find("Normal")) raw->setParent("Normal");
  return raw;
}

}  // namespace platform::grid
