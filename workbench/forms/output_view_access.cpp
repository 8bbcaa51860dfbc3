// What screen readers and the accessibility bus see of an output view: a read-only text whose
// characters are the lines joined with '\n', read a range at a time and decoded on demand.
#include <QAccessibleWidget>
#include <climits>

#include "output_view.h"
#include "qt_text.h"

namespace tarnix {
namespace {

// A whole text is given as the value only when it is small; readers ask for ranges.
constexpr int LargestValue = 1 << 20;

// Bridges character offsets, which readers use, and the view's byte offsets through charOf and
// byteOf; every call reads the view's current text, caret and selection, so nothing here goes
// stale.
class OutputViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit OutputViewAccessible(OutputView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // The whole text is decoded only up to LargestValue characters; a larger one gives an
        // empty value, and readers read it in ranges instead.
        if (t == QAccessible::Value)
            return characterCount() <= LargestValue ? text(0, characterCount()) : QString();
        return QAccessibleWidget::text(t);
    }

    // ---- the text interface
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // Only selection 0 exists, and an empty selection (anchor equal to caret) reports none,
        // leaving start and end at 0.
        if (index != 0 || view()->selectionBytes().first == view()->selectionBytes().second)
            return;
        *start = view()->charOf(view()->selectionBytes().first);
        *end = view()->charOf(view()->selectionBytes().second);
    }
    // The bool becomes 1 for a non-empty selection and 0 otherwise.
    int selectionCount() const override { return view()->selectionBytes().first != view()->selectionBytes().second; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Collapses the selection to an empty one at the caret, so the caret does not move.
    void removeSelection(int) override { view()->select(view()->caretByte(), view()->caretByte()); }
    // The selection index is ignored because the view has only one; select leaves the caret at
    // `end`.
    void setSelection(int, int start, int end) override { view()->select(view()->byteOf(start), view()->byteOf(end)); }
    int cursorPosition() const override { return view()->charOf(view()->caretByte()); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }
    QString text(int start, int end) const override
    {
        // byteOf treats a negative character offset as 0, so a reader asking from -3 reads from
        // the first byte.
        const std::size_t from = view()->byteOf(start), to = view()->byteOf(end);
        // decodeText makes every line break one '\n', matching charOf, where each break counts as
        // one character.
        return to > from ? decodeText(view()->text().bytes().substr(from, to - from)) : QString();
    }
    // The character count is the character offset of the byte just past the end.
    int characterCount() const override { return view()->charOf(view()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect cell = view()->placeRect(view()->byteOf(offset));
        // placeRect is in viewport coordinates and empty off screen; readers get screen
        // coordinates, or an empty rect.
        return cell.isEmpty() ? QRect() : QRect(view()->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The reader's screen point is mapped into the viewport before the view looks up the byte
        // there.
        return view()->charOf(view()->offsetAt(view()->viewport()->mapFromGlobal(point)));
    }
    // Puts the caret at start with an empty selection; the end of the range is not used.
    void scrollToSubstring(int start, int) override { view()->select(view()->byteOf(start), view()->byteOf(start)); }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    // widget() is the OutputView the constructor was given.
    OutputView* view() const { return static_cast<OutputView*>(widget()); }
};

QAccessibleInterface* outputViewAccessible(const QString& className, QObject* object)
{
    // Other classes and non-widgets get nullptr, which leaves them to other factories.
    if (className == QLatin1String(OutputView::staticMetaObject.className()) && object && object->isWidgetType())
        return new OutputViewAccessible(static_cast<OutputView*>(object));
    return nullptr;
}

}  // namespace

void InstallOutputViewAccessibility()
{
    // The static's initializer runs once, so however many views call this, the factory is
    // installed only once.
    static const bool installed = [] {
        QAccessible::installFactory(outputViewAccessible);
        return true;
    }();
    (void)installed;
}

void TellAccessibility(OutputView* view)
{
    // With no assistive technology listening, the offsets are not even worked out.
    if (!QAccessible::isActive())
        return;
    const auto [from, to] = view->selectionBytes();
    QAccessibleTextCursorEvent moved(view, view->charOf(view->caretByte()));
    QAccessible::updateAccessibility(&moved);
    QAccessibleTextSelectionEvent selected(view, view->charOf(from), view->charOf(to));
    QAccessible::updateAccessibility(&selected);
}

}  // namespace tarnix
