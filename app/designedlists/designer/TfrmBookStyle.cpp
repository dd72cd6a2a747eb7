/*
 * Edits a catalogue of named cell styles, with the selected one held as a working copy in style_.
 * Choosing a name runs NameChanged, which reads the style and brings the five check boxes, labels
 * and buttons into line with it. Ticking a box goes through AspectClicked and pressing a button
 * through EditAspect; both change the working copy and store it in the catalogue. EditAspect has
 * no editors of its own: it puts the aspect on a private sheet, runs the sheet's format dialog
 * over it and reads the result back.
 */
#include "app/designedlists/designer/TfrmBookStyle.h"

#include "app/designedlists/designer/TfrmBookAlign.h"
#include "app/designedlists/designer/rules/StyleDescriptions.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/report/SheetHelpers.h"
#include "base/sheetview/TSheetFormatDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace designedlists {

namespace {

// The values index kAspectNames, kAspectCaptions and the three widget arrays, and the first four
// also index the page table in EditAspect. Reordering them means reordering all of these.
// AlignmentAspect has to stay last, as it has no page there and is handled by the default
// branches.
enum TAspect { FormatAspect, FontAspect, BorderAspect, PatternAspect, AlignmentAspect };
// Suffixes of the object names: "Font" gives cbFont, lbFont and btnFont.
const char* const kAspectNames[5] = {"Format", "Font", "Border", "Pattern", "Alignment"};
const char* const kAspectCaptions[5] = {"Formátum", "Font", "Szegély", "Minta", "Igazítás"};

QString T(const char* resource) { return Tr(QString::fromUtf8(resource)); }

} // namespace

// The catalogue is kept by reference and must outlive the dialog.
TfrmBookStyle::TfrmBookStyle(TBookStyles& styles, QWidget* parent) : QDialog(parent), styles_(styles)
{
    setObjectName(QStringLiteral("frmBookStyle"));
    setWindowTitle(QStringLiteral("Stílusok"));
    ioNames = new QComboBox;
    ioNames->setObjectName(QStringLiteral("ioNames"));
    btnNew = new QPushButton(QStringLiteral("&Uj"));
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnRename = new QPushButton(QStringLiteral("Átnevez"));
    btnRename->setObjectName(QStringLiteral("btnRename"));
    btnDel = new QPushButton(QStringLiteral("&Törlés"));
    btnDel->setObjectName(QStringLiteral("btnDel"));
    auto* group = new QGroupBox(QStringLiteral("Tulajdonságok"));
    auto* grid = new QGridLayout(group);
    for (int aspect = 0; aspect < 5; ++aspect) {
        const QString caption = QString::fromUtf8(kAspectCaptions[aspect]);
        aspectBoxes[aspect] = new QCheckBox(caption);
        aspectBoxes[aspect]->setObjectName(QStringLiteral("cb") + QString::fromLatin1(kAspectNames[aspect]));
        aspectLabels[aspect] = new QLabel;
        aspectLabels[aspect]->setObjectName(QStringLiteral("lb") + QString::fromLatin1(kAspectNames[aspect]));
        aspectLabels[aspect]->hide();
        aspectButtons[aspect] = new QPushButton(caption);
        aspectButtons[aspect]->setObjectName(QStringLiteral("btn") + QString::fromLatin1(kAspectNames[aspect]));
        aspectButtons[aspect]->setEnabled(false);
        grid->addWidget(aspectBoxes[aspect], aspect, 0);
        grid->addWidget(aspectLabels[aspect], aspect, 1);
        grid->addWidget(aspectButtons[aspect], aspect, 2);
        // The aspect is captured by value, so each connection keeps its own number after the loop
        // has moved on.
        connect(aspectBoxes[aspect], &QCheckBox::toggled, this, [this, aspect] { AspectClicked(aspect); });
        connect(aspectButtons[aspect], &QPushButton::clicked, this, [this, aspect] { EditAspect(aspect); });
    }
    BtnRendben = new TBtnRendben;
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon;
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);

    auto* names = new QHBoxLayout;
    names->addWidget(new QLabel(QStringLiteral("Stílus neve:")));
    names->addWidget(ioNames, 1);
    names->addWidget(btnNew);
    names->addWidget(btnRename);
    names->addWidget(btnDel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // The formats are edited on row 1, columns 1 and 2 of a sheet of our own.
    sheet_.SetSelection(1, 1, 1, 2);
    // An empty catalogue is given the Normal style before the names are listed, so that there is
    // something to select.
    if (styles_.Count() == 0) {
        style_ = TBookStyleRec::Normal();
        styles_.StoreStyle(style_);
    }
    // Each item carries the style's id as its data. The other methods find the style by that id
    // and not by its position or text.
    for (const TStyleName& name : styles_.StyleNames())
        ioNames->addItem(name.first, name.second);
    connect(ioNames, &QComboBox::currentIndexChanged, this, [this] { NameChanged(); });
    ioNames->setCurrentIndex(ioNames->count() > 0 ? 0 : -1);
    // The combo box selects its first item by itself while it is being filled, before the signal
    // is connected, so setting index 0 again emits nothing. This direct call does the first load.
    NameChanged();

    connect(btnNew, &QPushButton::clicked, this, [this] {
        QString name;
        if (AskText(T("rsNewTyle=Új stílus"), T("rsName=Név"), name))
            NewStyle(name);
    });
    connect(btnRename, &QPushButton::clicked, this, [this] {
        // Checked before the question, so that nobody types a name for a style that cannot be
        // renamed. RenameStyle checks again because it can also be called directly.
        CheckSelected(true);
        QString name = ioNames->currentText();
        if (AskText(T("rsRename=Átnevezés"), T("rsName=Név"), name))
            RenameStyle(name);
    });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeleteStyle(); });
}

// Loads the selected style into style_ and refreshes every control from it. With no selection, or
// with an id the catalogue does not have, style 0 is read instead.
void TfrmBookStyle::NameChanged()
{
    const int32_t id = ioNames->currentIndex() < 0 ? 0 : ioNames->currentData().toInt();
    style_ = styles_.ReadStyle(styles_.StyleExists(id) ? id : 0);
    // setChecked emits toggled, which leads to AspectClicked. The flag stops that method after it
    // has updated the widgets, so loading a style does not store it.
    loading_ = true;
    for (int aspect = 0; aspect < 5; ++aspect)
        aspectBoxes[aspect]->setChecked(AspectFlag(aspect));
    loading_ = false;
    // A box whose state did not change emitted no signal, so its button and label are brought up
    // to date here. Nothing is stored, because box and flag already agree.
    for (int aspect = 0; aspect < 5; ++aspect)
        AspectClicked(aspect);
    RefreshLabels();
    btnRename->setEnabled(ioNames->currentIndex() >= 0);
    btnDel->setEnabled(ioNames->currentIndex() >= 0);
}

// Returns a reference into style_, so that AspectClicked can both compare the flag and assign it.
// Any number other than the first four means alignment.
bool& TfrmBookStyle::AspectFlag(int aspect)
{
    switch (aspect) {
    case FormatAspect: return style_.HasFormat;
    case FontAspect: return style_.HasFont;
    case BorderAspect: return style_.HasBorder;
    case PatternAspect: return style_.HasPattern;
    default: return style_.HasAlignment;
    }
}

// Shows or hides the label and enables the button in every case, then stores the style only if the
// user really changed the flag. The aspect's own values stay in style_ when it is switched off, so
// ticking the box again brings them back.
void TfrmBookStyle::AspectClicked(int aspect)
{
    const bool on = aspectBoxes[aspect]->isChecked();
    aspectButtons[aspect]->setEnabled(on);
    aspectLabels[aspect]->setVisible(on);
    if (loading_)
        return;
    if (AspectFlag(aspect) == on)
        return;
    AspectFlag(aspect) = on;
    RefreshLabels();
    styles_.StoreStyle(style_);
}

// Fills all five labels, including those of aspects that are switched off; AspectClicked decides
// which are visible.
void TfrmBookStyle::RefreshLabels()
{
    aspectLabels[FormatAspect]->setText(NumberFormatDescription(style_.FormatKind));
    aspectLabels[FontAspect]->setText(FontDescription(style_.Font));
    aspectLabels[BorderAspect]->setText(BorderDescription(style_.Border));
    aspectLabels[PatternAspect]->setText(PatternDescription(style_.Pattern.Pattern));
    aspectLabels[AlignmentAspect]->setText(AlignmentDescription(style_.Alignment));
}

// Works in three steps: the aspect is written to the private sheet, a dialog changes the sheet,
// and the aspect is read back into style_. The sheet is shared by all styles and aspects, so the
// first step is needed to replace what an earlier edit left there.
void TfrmBookStyle::EditAspect(int aspect)
{
    static const TSheetFormatDialog::Page pages[] = {TSheetFormatDialog::NumberPage, TSheetFormatDialog::FontPage,
                                                     TSheetFormatDialog::BorderPage, TSheetFormatDialog::PatternPage};
    switch (aspect) {
    case FormatAspect: SetBookNumberFormat(sheet_, style_.FormatKind, style_.FormatText.trimmed()); break;
    case FontAspect: SetBookFont(sheet_, style_.Font); break;
    case BorderAspect: SetBookBorder(sheet_, style_.Border); break;
    case PatternAspect: SetBookPattern(sheet_, style_.Pattern); break;
    default: SetBookAlignment(sheet_, style_.Alignment); break;
    }
    // Alignment has its own dialog, which applies its result to the sheet itself. The table of
    // pages has four entries, so index 4 must not reach the other branch.
    if (aspect == AlignmentAspect) {
        EditBookAlignment(sheet_, this);
    } else {
        TSheetFormatDialog dialog(sheet_, pages[aspect], this);
        if (ShowModalScripted(&dialog) == QDialog::Accepted)
            dialog.Apply();
    }
    // The reading back and the storing run whether or not the dialog was accepted. After a cancel
    // the sheet was not given the dialog's settings.
    switch (aspect) {
    case FormatAspect:
        style_.FormatKind = BookNumberFormatKind(sheet_);
        // The format text is limited to 40 characters; a longer one is cut.
        style_.FormatText = sheet_.NumberFormat().left(40);
        break;
    case FontAspect: style_.Font = ReadBookFont(sheet_); break;
    case BorderAspect: style_.Border = ReadBookBorder(sheet_); break;
    case PatternAspect: style_.Pattern = ReadBookPattern(sheet_); break;
    default: style_.Alignment = ReadBookAlignment(sheet_); break;
    }
    RefreshLabels();
    styles_.StoreStyle(style_);
}

// Raises an exception if the name is taken. Case and outer spaces do not count, so " cím "
// collides with "Cím".
void TfrmBookStyle::CheckDuplicate(const QString& name) const
{
    for (const TStyleName& style : styles_.StyleNames())
        if (style.first.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            throw EBorvikaException(
                T("rsDuplicatedStyleName=Ilyen néven már létezik stílus (%s)").replace(QStringLiteral("%s"), name));
}

// The missing selection has to be tested first: without a current item the data converts to 0,
// which would be taken for the Normal style and give the wrong message.
void TfrmBookStyle::CheckSelected(bool renaming) const
{
    if (ioNames->currentIndex() < 0)
        throw EBorvikaException(T("rsNoSelectedStyle=Nincs kiválasztott stílus-név"));
    if (ioNames->currentData().toInt() == 0)
        throw EBorvikaException(renaming ? T("rsCannotRenameNormalStyle=A Normál stílus nem nevezhető át")
                                         : T("rsCannotDeleteNormalStyle=A Normál stílus nem törölhető"));
}

// A blank name is ignored without a message, while a name already in use raises an exception
// before anything is created.
void TfrmBookStyle::NewStyle(const QString& name)
{
    if (name.trimmed().isEmpty())
        return;
    CheckDuplicate(name);
    const int32_t id = styles_.NewStyle(name.trimmed());
    // The item shows the name as the catalogue returns it, not as it was typed.
    ioNames->addItem(styles_.ReadStyle(id).Name, id);
    // Selecting the new last item runs NameChanged, which loads the new style into style_.
    ioNames->setCurrentIndex(ioNames->count() - 1);
}

// Changes the name in the working copy and stores the whole record. The name is cut to kNameWidth,
// and the list shows that cut form. The current index does not move, so NameChanged does not run
// and is not needed.
void TfrmBookStyle::RenameStyle(const QString& name)
{
    CheckSelected(true);
    CheckDuplicate(name);
    style_.Name = name.trimmed().left(TBookStyleRec::kNameWidth);
    styles_.StoreStyle(style_);
    ioNames->setItemText(ioNames->currentIndex(), style_.Name);
}

// The catalogue entry goes first, while the current item still gives its id. Removing the item
// moves the selection, and through NameChanged style_ is loaded from another style, so the deleted
// one is not stored again by the next edit.
void TfrmBookStyle::DeleteStyle()
{
    CheckSelected(false);
    styles_.DeleteStyle(ioNames->currentData().toInt());
    ioNames->removeItem(ioNames->currentIndex());
    if (ioNames->count() > 0)
        ioNames->setCurrentIndex(0);
}

bool EditBookStyles(TBookStyles& styles, QWidget* parent)
{
    TfrmBookStyle dialog(styles, parent);
    return ShowModalScripted(&dialog) == QDialog::Accepted;
}

} // namespace designedlists
