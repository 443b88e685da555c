/*
 * Asks the list's style where an item's tick and name are drawn, clicks those points and compares
 * ticks, focus and size before and after. Both checks stop at the first deviation and leave the
 * list as that step left it. They read the row a folded list shows from the item at viewport pixel
 * (2, 2), and they need at least one item ticked before the call.
 */
#include "support/ticked_lists.h"

#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <optional>
#include <string>

#include "support/keys_and_mouse.h"
#include "support/screen_internal.h"

namespace testing_support {

namespace {
// The item of the row as the list's delegate lays it out (its square at the start of its
// row when it has one); nothing, a failure added, when the list has no such row.
std::optional<QStyleOptionViewItem> itemLaidOut(const QListWidget& list, int row, bool withTick) {
  // item() gives null for a row outside the list, so a wrong row becomes a test failure here and
  // the callers return a null point.
  const QListWidgetItem* item = list.item(row);
  if (item == nullptr) {
    ADD_FAILURE() << nameOf(&list).toStdString() << " has no item " << row;
    return std::nullopt;
  }
  QStyleOptionViewItem opt;
  opt.initFrom(&list);
  // visualItemRect is in viewport pixels and follows the scroll position, so a point worked out
  // from it is good only until the list scrolls or changes size.
  opt.rect = list.visualItemRect(item);
  opt.features = QStyleOptionViewItem::HasDisplay;
  // tickPoint forces the square so that the style returns a rectangle for it even on an item
  // without a check state. namePoint does not, so the text is shifted past a square only where the
  // item has one.
  if (withTick || item->data(Qt::CheckStateRole).isValid()) opt.features |= QStyleOptionViewItem::HasCheckIndicator;
  opt.checkState = item->checkState();
  opt.text = item->text();
  opt.font = list.font();
  opt.fontMetrics = list.fontMetrics();
  return opt;
}
}  // namespace

QPoint tickPoint(const QListWidget& list, int row) {
  const std::optional<QStyleOptionViewItem> opt = itemLaidOut(list, row, true);
  if (!opt) return QPoint();
  return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &*opt, &list).center();
}

QPoint namePoint(const QListWidget& list, int row) {
  const std::optional<QStyleOptionViewItem> opt = itemLaidOut(list, row, false);
  if (!opt) return QPoint();
  const QRect text = list.style()->subElementRect(QStyle::SE_ItemViewItemText, &*opt, &list);
  // The text rectangle can run far past the letters. With its left edge at 20, a width of 200 and
  // 60 pixels of letters, the point is at 50, in the middle of the name. A name too long for the
  // row is limited to the rectangle's width, which keeps the point inside it.
  const int letters = std::min(list.fontMetrics().horizontalAdvance(opt->text), text.width());
  return QPoint(text.left() + letters / 2, text.center().y());
}

::testing::AssertionResult aPressOnAClosedListOnlyOpensIt(QListWidget& list, ItemPart part) {
  const std::string name = nameOf(&list).toStdString();
  const auto pointOf = [&](int row) { return part == ItemPart::Tick ? tickPoint(list, row) : namePoint(list, row); };
  const auto ticked = [&] {
    QStringList t;
    for (int i = 0; i < list.count(); ++i)
      if (list.item(i)->checkState() == Qt::Checked) t << list.item(i)->text();
    return t.join(QStringLiteral(", ")).toStdString();
  };
  // The pixel lies just inside the top left corner, so it finds the topmost visible row, or -1
  // when there is none; the test for -1 must come before item(shown) is used.
  const int shown = list.indexAt(QPoint(2, 2)).row();
  if (shown < 0 || list.item(shown)->checkState() != Qt::Checked)
    return ::testing::AssertionFailure() << name << " shows no tick";
  const std::string before = ticked();
  const int closedHeight = list.height();
  // The item pressed stays under the pointer as the list opens, unless the rows below it do
  // not fill the open list: then it shows as many rows as fit, scrolled up to its last item,
  // the item pressed among them.
  const auto openedAround = [&](int pressed, QPoint pointer) -> std::optional<std::string> {
    // No value means the list opened as it should; otherwise the text says what was under the
    // pointer.
    const int under = list.indexAt(pointer).row();
    if (under == pressed) return std::nullopt;
    const QScrollBar* bar = list.verticalScrollBar();
    // With ten rows, six of them visible and row 7 pressed, the list can scroll no further than
    // row 4 at the top, so row 7 cannot stay in the first place. That is accepted only at the end
    // of the scroll range and with the pressed row wholly visible.
    if (bar->value() == bar->maximum() &&
        list.viewport()->rect().contains(list.visualItemRect(list.item(pressed))))
      return std::nullopt;
    return name + " opened with \"" + (under < 0 ? std::string() : list.item(under)->text().toStdString()) +
           "\" under the pointer, not \"" + list.item(pressed)->text().toStdString() + "\"";
  };
  mouseClick(*list.viewport(), pointOf(shown));
  if (!list.hasFocus() || list.height() <= closedHeight)
    return ::testing::AssertionFailure() << name << " did not take the focus and open";
  if (ticked() != before)
    return ::testing::AssertionFailure() << "the press on " << name << " changed its ticks from " << before << " to "
                                         << ticked();
  if (const auto wrong = openedAround(shown, pointOf(shown))) return ::testing::AssertionFailure() << *wrong;
  // Opening may have moved the row, so its point is worked out afresh for the clicks on the open
  // list.
  const QPoint at = pointOf(shown);
  mouseClick(*list.viewport(), at);
  if (list.item(shown)->checkState() == Qt::Checked)
    return ::testing::AssertionFailure() << "a click on the open " << name << " left its tick: " << ticked();
  // This click undoes the one before it, so the ticks in before stay the reference for the
  // remaining steps.
  mouseClick(*list.viewport(), at);
  if (ticked() != before)
    return ::testing::AssertionFailure() << "clicked again, the open " << name << " holds " << ticked() << ", not "
                                         << before;
  // Closed by a right click, the focus kept: a click on the tick it shows opens it again.
  mouseClick(*list.viewport(), at, Qt::RightButton);
  // The height must return exactly to the closed one, and the focus must stay, because the next
  // step opens a list that already has the focus.
  if (!list.hasFocus() || list.height() != closedHeight)
    return ::testing::AssertionFailure() << "a right click did not close " << name << " in the focus";
  // The list may fold onto another ticked row than the one it showed at first, so the row is read
  // again.
  const int shownAgain = list.indexAt(QPoint(2, 2)).row();
  if (shownAgain < 0 || list.item(shownAgain)->checkState() != Qt::Checked)
    return ::testing::AssertionFailure() << name << " closed shows no tick";
  // Kept from before the click, since the pointer stays here while the rows may move as the list
  // opens.
  const QPoint again = pointOf(shownAgain);
  mouseClick(*list.viewport(), again);
  if (ticked() != before || list.height() <= closedHeight)
    return ::testing::AssertionFailure() << "a click on " << name << " closed in the focus left " << ticked()
                                         << " ticked, not " << before << ", the list " << list.height() << " px high";
  if (const auto wrong = openedAround(shownAgain, again))
    return ::testing::AssertionFailure() << "closed in the focus, " << *wrong;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult aRightClickFoldsItOntoItsFirstTick(QListWidget& list) {
  const std::string name = nameOf(&list).toStdString();
  const auto ticks = [&] {
    QStringList t;
    for (int i = 0; i < list.count(); ++i)
      if (list.item(i)->checkState() == Qt::Checked) t << list.item(i)->text();
    return t;
  };
  // indexAt and currentRow give -1 for no item, which the failure messages print as "nothing".
  const auto text = [&](int r) { return r < 0 ? std::string("nothing") : list.item(r)->text().toStdString(); };
  const QStringList before = ticks();
  // The search for the first tick has no bound of its own and relies on this check to end inside
  // the list.
  if (before.isEmpty()) return ::testing::AssertionFailure() << name << " holds no tick";
  if (list.count() < 3) return ::testing::AssertionFailure() << name << " holds fewer than three items";
  int first = 0;
  while (list.item(first)->checkState() != Qt::Checked) ++first;
  const int rowHeight = list.visualItemRect(list.item(0)).height();
  // Two full rows count as open: with rows 18 pixels high, a viewport of 36 or more is open and
  // one showing a single row is not.
  const auto open = [&] { return list.viewport()->height() >= 2 * rowHeight; };
  // With five items and the first tick on row 1 the rows are 2, 4 and 0. When the first tick is on
  // the last item, the row after it wraps round to 0.
  for (const int row : {first + 1 < list.count() ? first + 1 : 0, static_cast<int>(list.count()) - 1, 0}) {
    if (!open()) {
      const int shown = list.indexAt(QPoint(2, 2)).row();
      if (shown < 0) return ::testing::AssertionFailure() << name << " shows no item";
      // A successful round ends with the list folded, so the next one opens it again here.
      clickOnTheControl(*list.viewport(), tickPoint(list, shown));
    }
    if (!list.hasFocus() || !open()) return ::testing::AssertionFailure() << name << " did not open in the keyboard";
    // The opening click lands on a tick, where a press on an open list would toggle it.
    if (ticks() != before)
      return ::testing::AssertionFailure() << "the click that opened " << name << " changed its ticks";
    QListWidgetItem* clicked = list.item(row);
    // Scrolling has to come before namePoint, because a row out of view has its rectangle outside
    // the viewport and the click would miss it.
    list.scrollToItem(clicked);
    clickOnTheControl(*list.viewport(), namePoint(list, row), Qt::RightButton);
    const std::string on = "a right click on \"" + text(row) + "\"";
    if (open()) return ::testing::AssertionFailure() << on << " left " << name << " open";
    if (!list.hasFocus()) return ::testing::AssertionFailure() << on << " took the focus from " << name;
    const int shown = list.indexAt(QPoint(2, 2)).row();
    // Both are compared because a list can show one row while another is current.
    if (shown != first || list.currentRow() != first)
      return ::testing::AssertionFailure() << on << " folded " << name << " onto \"" << text(shown)
                                           << "\" (current: \"" << text(list.currentRow())
                                           << "\"), not its first tick \"" << text(first) << "\"";
    if (ticks() != before)
      return ::testing::AssertionFailure() << on << " changed the ticks of " << name << " from "
                                           << before.join(", ").toStdString() << " to "
                                           << ticks().join(", ").toStdString();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
