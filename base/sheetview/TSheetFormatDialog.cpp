#include "base/sheetview/TSheetFormatDialog.h"

#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QColor ToColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int FromColor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void ShowColor(QPushButton* button, int bgr)
{
    button->setStyleSheet(QStringLiteral("background:%1").arg(ToColor(bgr).name()));
}

} // namespace

TSheetFormatDialog::TSheetFormatDialog(TF1Book6& book, Page page, QWidget* parent)
    : QDialog(parent), book_(book), pages_(new QTabWidget(this))
{
    setWindowTitle(Tr(QStringLiteral("rsSheetFormatTitle=Cellaformátum")));
    const TSheetStyle s = book.ResolvedStyle(book.Row(), book.Col());
    FontColor = s.FontColor;
    BorderColor = SheetColorBlack;
    PatternFG = s.PatternFG;
    PatternBG = s.PatternBG;

    auto* font = new QWidget;
    auto* fontForm = new QFormLayout(font);
    FontName = new QFontComboBox;
    FontName->setCurrentFont(QFont(s.FontName));
    FontSize = new QDoubleSpinBox;
    FontSize->setRange(1, 409);
    FontSize->setDecimals(1);
    FontSize->setValue(s.FontSize);
    Bold = new QCheckBox(Tr(QStringLiteral("rsSheetBold=Félkövér")));
    Italic = new QCheckBox(Tr(QStringLiteral("rsSheetItalic=Dőlt")));
    Underline = new QCheckBox(Tr(QStringLiteral("rsSheetUnderline=Aláhúzott")));
    Strikeout = new QCheckBox(Tr(QStringLiteral("rsSheetStrikeout=Áthúzott")));
    Bold->setChecked(s.Bold);
    Italic->setChecked(s.Italic);
    Underline->setChecked(s.Underline);
    Strikeout->setChecked(s.Strikeout);
    fontForm->addRow(Tr(QStringLiteral("rsSheetFontName=Betűtípus:")), FontName);
    fontForm->addRow(Tr(QStringLiteral("rsSheetFontSize=Méret:")), FontSize);
    fontForm->addRow(Bold);
    fontForm->addRow(Italic);
    fontForm->addRow(Underline);
    fontForm->addRow(Strikeout);
    fontForm->addRow(Tr(QStringLiteral("rsSheetFontColor=Szín:")), ColorButton(&FontColor));
    pages_->addTab(font, Tr(QStringLiteral("rsSheetFontPage=Betű")));

    auto* align = new QWidget;
    auto* alignForm = new QFormLayout(align);
    HAlign = new QComboBox;
    HAlign->addItems(Tr(QStringLiteral("rsSheetHAligns=Általános|Balra|Középre|Jobbra|Kitöltés|Sorkizárt|Kijelölés közepére")).split(u'|'));
    HAlign->setCurrentIndex(s.HAlign - SheetHAlignGeneral);
    VAlign = new QComboBox;
    VAlign->addItems(Tr(QStringLiteral("rsSheetVAligns=Fent|Középen|Lent")).split(u'|'));
    VAlign->setCurrentIndex(s.VAlign - SheetVAlignTop);
    WordWrap = new QCheckBox(Tr(QStringLiteral("rsSheetWordWrap=Sortörés")));
    WordWrap->setChecked(s.WordWrap);
    Orientation = new QComboBox;
    Orientation->addItems(Tr(QStringLiteral("rsSheetOrientations=Vízszintes|Függőleges betűk|Felfelé|Lefelé")).split(u'|'));
    Orientation->setCurrentIndex(s.Orientation);
    alignForm->addRow(Tr(QStringLiteral("rsSheetHAlign=Vízszintes:")), HAlign);
    alignForm->addRow(Tr(QStringLiteral("rsSheetVAlign=Függőleges:")), VAlign);
    alignForm->addRow(WordWrap);
    alignForm->addRow(Tr(QStringLiteral("rsSheetOrientation=Irány:")), Orientation);
    pages_->addTab(align, Tr(QStringLiteral("rsSheetAlignPage=Igazítás")));

    auto* border = new QWidget;
    auto* borderForm = new QFormLayout(border);
    Outline = LineStyles();
    Left = LineStyles();
    Right = LineStyles();
    Top = LineStyles();
    Bottom = LineStyles();
    borderForm->addRow(Tr(QStringLiteral("rsSheetOutline=Körül:")), Outline);
    borderForm->addRow(Tr(QStringLiteral("rsSheetLeft=Bal:")), Left);
    borderForm->addRow(Tr(QStringLiteral("rsSheetRight=Jobb:")), Right);
    borderForm->addRow(Tr(QStringLiteral("rsSheetTop=Felső:")), Top);
    borderForm->addRow(Tr(QStringLiteral("rsSheetBottom=Alsó:")), Bottom);
    borderForm->addRow(Tr(QStringLiteral("rsSheetBorderColor=Szín:")), ColorButton(&BorderColor));
    pages_->addTab(border, Tr(QStringLiteral("rsSheetBorderPage=Szegély")));

    auto* pattern = new QWidget;
    auto* patternForm = new QFormLayout(pattern);
    Pattern = new QComboBox;
    Pattern->addItem(Tr(QStringLiteral("rsSheetPatternNone=Nincs")));
    Pattern->addItem(Tr(QStringLiteral("rsSheetPatternSolid=Tömör")));
    for (int p = 2; p <= SheetPatternLast; ++p)
        Pattern->addItem(Tr(QStringLiteral("rsSheetPatternN=Minta %1")).arg(p));
    Pattern->setCurrentIndex(s.Pattern);
    patternForm->addRow(Tr(QStringLiteral("rsSheetPattern=Minta:")), Pattern);
    patternForm->addRow(Tr(QStringLiteral("rsSheetPatternFG=Előtér:")), ColorButton(&PatternFG));
    patternForm->addRow(Tr(QStringLiteral("rsSheetPatternBG=Háttér:")), ColorButton(&PatternBG));
    pages_->addTab(pattern, Tr(QStringLiteral("rsSheetPatternPage=Mintázat")));

    auto* number = new QWidget;
    auto* numberForm = new QFormLayout(number);
    NumberFormat = new QLineEdit(book.NumberFormatLocal());
    numberForm->addRow(Tr(QStringLiteral("rsSheetNumberFormat=Számformátum:")), NumberFormat);
    pages_->addTab(number, Tr(QStringLiteral("rsSheetNumberPage=Szám")));

    pages_->setCurrentIndex(page);
    for (int p = FontPage; p <= NumberPage; ++p)
        initial_ << PageState(Page(p));
    fontName_ = s.FontName;
    shownFamily_ = FontName->currentFont().family();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
}

QComboBox* TSheetFormatDialog::LineStyles()
{
    auto* box = new QComboBox;
    box->addItems(Tr(QStringLiteral("rsSheetLineStyles=(változatlan)|Nincs|Vékony|Közepes|Szaggatott|Pontozott|Vastag|Dupla|Hajszál")).split(u'|'));
    return box;
}

QPushButton* TSheetFormatDialog::ColorButton(int* colour)
{
    auto* button = new QPushButton;
    ShowColor(button, *colour);
    connect(button, &QPushButton::clicked, this, [this, button, colour] {
        const QColor chosen = QColorDialog::getColor(ToColor(*colour), this);
        if (chosen.isValid()) {
            *colour = FromColor(chosen);
            ShowColor(button, *colour);
        }
    });
    return button;
}

QString TSheetFormatDialog::PageState(Page page) const
{
    QStringList v;
    switch (page) {
    case FontPage:
        v << FontName->currentFont().family() << QString::number(FontSize->value()) << QString::number(Bold->isChecked())
          << QString::number(Italic->isChecked()) << QString::number(Underline->isChecked())
          << QString::number(Strikeout->isChecked()) << QString::number(FontColor);
        break;
    case AlignmentPage:
        v << QString::number(HAlign->currentIndex()) << QString::number(VAlign->currentIndex())
          << QString::number(WordWrap->isChecked()) << QString::number(Orientation->currentIndex());
        break;
    case BorderPage:
        for (const QComboBox* box : {Outline, Left, Right, Top, Bottom})
            v << QString::number(box->currentIndex());
        v << QString::number(BorderColor);
        break;
    case PatternPage:
        v << QString::number(Pattern->currentIndex()) << QString::number(PatternFG) << QString::number(PatternBG);
        break;
    case NumberPage:
        v << NumberFormat->text();
        break;
    }
    return v.join(u'|');
}

void TSheetFormatDialog::Apply()
{
    auto changed = [this](Page page) { return PageState(page) != initial_[page]; };
    if (changed(FontPage))
        book_.SetFont(FontName->currentFont().family() == shownFamily_ ? fontName_ : FontName->currentFont().family(),
                      FontSize->value(), Bold->isChecked(), Italic->isChecked(),
                  Underline->isChecked(), Strikeout->isChecked(), FontColor);
    if (changed(AlignmentPage))
        book_.SetAlignment(HAlign->currentIndex() + SheetHAlignGeneral, WordWrap->isChecked(),
                       VAlign->currentIndex() + SheetVAlignTop, Orientation->currentIndex());
    // Item 0 is "unchanged", item n + 1 line style n.
    auto style = [](QComboBox* box) { return box->currentIndex() - 1; };
    auto colour = [&](QComboBox* box) { return box->currentIndex() > 0 ? BorderColor : -1; };
    if (changed(BorderPage))
        book_.SetBorder(style(Outline), style(Left), style(Right), style(Top), style(Bottom), -1, colour(Outline),
                    colour(Left), colour(Right), colour(Top), colour(Bottom));
    if (changed(PatternPage))
        book_.SetPattern(Pattern->currentIndex(), PatternFG, PatternBG);
    if (changed(NumberPage))
        book_.SetNumberFormatLocal(NumberFormat->text());
}
