/*
 * Fills a combo box with "face=kind" texts and paints the names without the kind, in the list
 * through an item delegate and in the closed box through its own paint event. Accepting a choice
 * brings it to the head of the list, into a block of recent fonts that is known only by a counter,
 * so rows and counter have to change together. A flag marks the list as open: it steers the sample
 * window and the marking of recent rows, and closing the list clears it and accepts the current
 * item.
 */
#include "base/ll/TllFontEdit.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kItemHeight = 18;

// The kind's glyph: a small framed letter where the system drew a bitmap.
void DrawKindGlyph(QPainter& painter, const QRect& box, const QString& kind)
{
    painter.save();
    QFont glyph = painter.font();
    glyph.setPixelSize(9);
    glyph.setBold(true);
    painter.setFont(glyph);
    painter.setPen(kind == QLatin1String("R") ? Qt::darkRed : Qt::darkGray);
    painter.drawText(box, Qt::AlignCenter, kind == QLatin1String("TS") ? QStringLiteral("Σ")
                                           : kind == QLatin1String("TA") ? QStringLiteral("T")
                                                                         : QStringLiteral("a"));
    painter.restore();
}

// The face of a name drawn in its own font; a symbol font draws in the box's.
QFont FaceFont(const QString& item, const QFont& own)
{
    QFont font = own;
    // A symbol font has pictures in place of letters, so its name could not be read in its own
    // face.
    if (TllFontEdit::TypeOf(item) != QLatin1String("TS"))
        font.setFamily(TllFontEdit::FaceOf(item));
    return font;
}

// Paints one row of the list. It reads the edit's public settings at each paint, so a changed
// setting shows with the next repaint. The edit is its parent and frees it, since a combo box does
// not take ownership of a delegate.
class TFontItemDelegate : public QStyledItemDelegate {
public:
    explicit TFontItemDelegate(TllFontEdit* edit)
        : QStyledItemDelegate(edit)
        , edit_(edit)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString item = index.data().toString();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        int x = option.rect.left() + 4;
        if (edit_->ShowImagesFontType) {
            DrawKindGlyph(*painter, QRect(option.rect.left() + 2, option.rect.top(), 16, kItemHeight),
                          TllFontEdit::TypeOf(item));
            // The glyph box covers 16 pixels from offset 2 and so ends at 18; the name starts 2
            // pixels after it.
            x = option.rect.left() + 20;
        }
        const bool recent = edit_->IsDropped() && index.row() < edit_->UsedCount();
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                        : recent ? edit_->ColorUsed
                                 : option.palette.color(QPalette::Text));
        painter->setFont(edit_->ShowPreviewInList ? FaceFont(item, edit_->font()) : edit_->font());
        painter->drawText(QRect(x, option.rect.top() + 1, option.rect.right() - x, kItemHeight - 1),
                          Qt::AlignLeft | Qt::AlignVCenter, TllFontEdit::FaceOf(item));
        // Draws the line that closes the recent block: with three recent fonts it lies under row
        // 2. With none the sought row is -1, which no row matches.
        if (edit_->MoveUsedToTop && edit_->IsDropped() && index.row() == edit_->UsedCount() - 1) {
            painter->setPen(option.palette.color(QPalette::Text));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        }
    }

private:
    TllFontEdit* edit_;
};

} // namespace

TllFontEdit::TllFontEdit(QWidget* parent)
    : QComboBox(parent)
    , sample_(new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint))
    , samplePreview_(new QLabel(sample_))
    , sampleName_(new QLabel(sample_))
{
    QFont own = font();
    own.setPointSize(10);
    setFont(own);
    setMaxVisibleItems(12);
    resize(200, height());
    setItemDelegate(new TFontItemDelegate(this));
    // Keeps the sample from taking the activation from the open list when it appears.
    sample_->setAttribute(Qt::WA_ShowWithoutActivating);
    sample_->setStyleSheet(QStringLiteral("background: white;"));
    auto* layout = new QVBoxLayout(sample_);
    layout->setContentsMargins(2, 2, 2, 2);
    samplePreview_->setAlignment(Qt::AlignCenter);
    layout->addWidget(samplePreview_, 1);
    layout->addWidget(sampleName_);
    sample_->resize(240, 50);
    connect(this, &QComboBox::highlighted, this, [this](int index) {
        if (dropped_ && ShowPreview)
            ShowSample(index);
    });
    // Handles a choice made in the closed box, by key or wheel. While the list is open, or
    // AcceptSelection is moving rows, the signal is ignored.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!dropped_ && !accepting_)
            KeyboardChoice(index);
    });
}

TllFontEdit::~TllFontEdit()
{
    // The sample is a window without a parent, so nothing else frees it; its labels and layout go
    // with it.
    delete sample_;
}

QString TllFontEdit::FaceOf(const QString& item)
{
    return item.section(u'=', 0, 0);
}

// "Arial=TA" gives "TA". An item without "=" gives an empty text, which is drawn with the glyph
// "a".
QString TllFontEdit::TypeOf(const QString& item)
{
    return item.section(u'=', 1);
}

// The order of the tests matters. Bitmap scaling is asked about first because isScalable is true
// for such a family too, and symbol comes before smooth scaling so that a scalable symbol font
// becomes "TS" and not "TA".
QString TllFontEdit::KindOfFamily(const QString& family)
{
    if (QFontDatabase::isBitmapScalable(family) || !QFontDatabase::isScalable(family))
        return QStringLiteral("R");
    if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
        return QStringLiteral("TS");
    return QFontDatabase::isSmoothlyScalable(family) ? QStringLiteral("TA") : QString();
}

void TllFontEdit::Fill()
{
    QStringList items;
    for (const QString& family : QFontDatabase::families()) {
        if (family.startsWith(u'@'))
            continue;
        const QString kind = KindOfFamily(family);
        // FontTypes is a set of bits; its default leaves raster fonts out. A family with an empty
        // kind matches none of the three and is not listed.
        if ((kind == QLatin1String("TA") && (FontTypes & ftTrueTypeAnsi))
            || (kind == QLatin1String("TS") && (FontTypes & ftTrueTypeSymbol))
            || (kind == QLatin1String("R") && (FontTypes & ftRaster)))
            items.append(family + u'=' + kind);
    }
    FillWith(items);
}

void TllFontEdit::FillWith(const QStringList& items)
{
    QStringList sorted = items;
    // Compares by character code, so capitals come before small letters: "Zapf" stands before
    // "arial".
    std::sort(sorted.begin(), sorted.end());
    clear();
    usedCount_ = 0;
    addItems(sorted);
}

void TllFontEdit::SetFontName(const QString& name)
{
    // The "=" ends the face, so that "Arial" does not stop at "Arial Black=TA".
    const QString wanted = name + u'=';
    for (int index = 0; index < count(); ++index) {
        if (itemText(index).contains(wanted)) {
            setCurrentIndex(index);
            AcceptSelection();
            return;
        }
    }
}

void TllFontEdit::AcceptSelection()
{
    int index = currentIndex();
    if (index < 0)
        return;
    accepting_ = true;
    const QString item = itemText(index);
    fontName_ = FaceOf(item);
    // A recent item is moved to row 0 and the counter stays. An item from the sorted part is
    // copied there, its original keeping its place, and the counter grows. Row 0 itself needs no
    // move.
    if (MoveUsedToTop && index != 0) {
        if (index < usedCount_)
            removeItem(index);
        else
            ++usedCount_;
        insertItem(0, item);
        // With a limit of 5 and five recent fonts, a sixth makes the counter 6; row 5, now the
        // last of the block, is removed and the counter returns to 5. Its original remains in the
        // sorted part, so no font is lost.
        if (MaxUsed != 0 && usedCount_ > MaxUsed) {
            removeItem(MaxUsed);
            --usedCount_;
        }
        index = 0;
    }
    setCurrentIndex(index);
    accepting_ = false;
    update();
    // Called last, when face, rows and counter agree, so the handler may read them all.
    if (OnClick)
        OnClick(this);
}

// Takes the face but leaves the rows alone: if the item jumped to row 0, the next arrow key would
// go on from there instead of from its neighbour.
void TllFontEdit::KeyboardChoice(int index)
{
    if (index < 0)
        return;
    fontName_ = FaceOf(itemText(index));
    if (OnClick)
        OnClick(this);
}

void TllFontEdit::ShowSample(int index)
{
    if (index < 0)
        return;
    const QString item = itemText(index);
    QFont face = font();
    face.setFamily(FaceOf(item));
    face.setPointSize(16);
    samplePreview_->setFont(face);
    samplePreview_->setText(PreviewText.trimmed().isEmpty() ? QStringLiteral("AaBbYyZz") : PreviewText);
    sampleName_->setText(FaceOf(item));
    sampleName_->setVisible(ShowPreviewFontName);
    sample_->resize(PreviewWidth, PreviewHeight);
    // At the box's bottom right, to its left or above it where the screen ends.
    QPoint at = mapToGlobal(QPoint(width(), height()));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // A box from x 1700 to 1900 on a screen 1920 wide would put a sample of 240 up to 2140, so
        // it goes to 1700 - 240 = 1460.
        if (at.x() + sample_->width() > area.right())
            at.setX(mapToGlobal(QPoint(0, 0)).x() - sample_->width());
        if (at.y() + sample_->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - sample_->height());
    }
    sample_->move(at);
    sample_->show();
}

void TllFontEdit::showPopup()
{
    // Set before the list opens, because painting its rows and the highlight handler both depend
    // on it.
    dropped_ = true;
    QComboBox::showPopup();
    if (ShowPreview)
        ShowSample(currentIndex());
}

void TllFontEdit::hidePopup()
{
    QComboBox::hidePopup();
    // A call without an open list ends here, so it does not count as a choice.
    if (!dropped_)
        return;
    sample_->hide();
    setFocus();
    dropped_ = false;
    AcceptSelection();
}

void TllFontEdit::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    // The style draws only the frame and the arrow. The name is painted below, since the item's
    // text still carries its kind.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QString item = currentText();
    if (item.isEmpty())
        return;
    int x = field.left() + 4;
    if (ShowImagesFontType) {
        DrawKindGlyph(painter, QRect(field.left() + 2, field.top(), 16, field.height()), TypeOf(item));
        x = field.left() + 20;
    }
    painter.setFont(ShowPreviewInEdit ? FaceFont(item, font()) : font());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(x, field.top(), field.right() - x, field.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     FaceOf(item));
}
