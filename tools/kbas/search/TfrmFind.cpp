/*
 * Gathers the word, place and filters of a document search and leaves them in Params. Prepare
 * comes before the dialog is shown, since both the owner list and the keyword list read the files
 * it stores. Each show refills the owners and resets some of the lists, the event filter leads
 * Return through the main fields, and Accept copies the controls into Params. ShowKeywords opens
 * the TfrmKeys dialog to pick a word instead of typing it.
 */
#include "tools/kbas/search/TfrmFind.h"

#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/search/TfrmKeys.h"

#include "base/core/TPrfStdFields.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/KEYWORDS.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kbas {

TfrmFind::TfrmFind(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Dokumentum keresés"));
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    cmbWord = named(new QComboBox, "cmbWord");
    cmbWord->setEditable(true);
    // The drop-down holds only the history given to Prepare; without this policy Return would add
    // the typed text as an item.
    cmbWord->setInsertPolicy(QComboBox::NoInsert);
    cbIn = named(new QComboBox, "cbIn");
    // The order of these entries must match TSearchPlace, because Accept stores the index as the
    // place: index 2 is spTextAndKeywords. The lists for read state and attachments are bound in
    // the same way to the values of Read and Attach.
    cbIn->addItems({QStringLiteral("Kulcsszavakban"), QStringLiteral("Szövegben"),
                    QStringLiteral("Szövegben és kulcsszavakban"), QStringLiteral("Téma címekben")});
    cbFrom = named(new QComboBox, "cbFrom");
    cbDatefrom = named(new QCheckBox(QStringLiteral("Dátum&tól:")), "cbDatefrom");
    dpFrom = named(new QDateEdit(QDate::currentDate()), "dpFrom");
    cbDateTo = named(new QCheckBox(QStringLiteral("Dátum&ig:")), "cbDateTo");
    dpTo = named(new QDateEdit(QDate::currentDate()), "dpTo");
    for (QDateEdit* date : {dpFrom, dpTo})
        date->setCalendarPopup(true);
    cbRead = named(new QCheckBox(QStringLiteral("&Csak a(z) ")), "cbRead");
    cmbRead = named(new QComboBox, "cmbRead");
    cmbRead->addItems({QStringLiteral("olvasott"), QStringLiteral("nem olvasott")});
    cbAttach = named(new QCheckBox(QStringLiteral("C&sak a ")), "cbAttach");
    cmbAttach = named(new QComboBox, "cmbAttach");
    cmbAttach->addItems({QStringLiteral("csatolt állományos"), QStringLiteral("csatolt állományok nélküli")});
    cbAdd = named(new QCheckBox(QStringLiteral("Találatok &hozzáadása az eredmény  listához")), "cbAdd");
    cbinResult = named(new QCheckBox(QStringLiteral("Keresés az eredmény listán &belül")), "cbinResult");
    cbOnlySub = named(new QCheckBox(QStringLiteral("Az &aktuális témán belül")), "cbOnlySub");
    Button1 = named(new QPushButton(QStringLiteral("&Rendben")), "Button1");
    Button2 = named(new QPushButton(QStringLiteral("&Pardon")), "Button2");
    btnlist = named(new QPushButton(QStringLiteral("&Lista")), "btnlist");
    // QDialog presses an auto-default button on Return. That is turned off here because Return in
    // the fields moves the focus instead.
    for (QPushButton* button : {Button1, Button2, btnlist})
        button->setAutoDefault(false);

    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto* grid = new QGridLayout(general);
    auto* wordLabel = new QLabel(QStringLiteral("&Keresett szó:"));
    wordLabel->setBuddy(cmbWord);
    auto* placeLabel = new QLabel(QStringLiteral("K&eresés helye:"));
    placeLabel->setBuddy(cbIn);
    auto* ownerLabel = new QLabel(QStringLiteral("&Tulajdonos:"));
    ownerLabel->setBuddy(cbFrom);
    // The row number advances with the last widget of each row, so a new widget in a row must go
    // before the one that has row++.
    int row = 0;
    grid->addWidget(wordLabel, row, 0);
    grid->addWidget(cmbWord, row, 1);
    grid->addWidget(btnlist, row++, 2);
    grid->addWidget(placeLabel, row, 0);
    grid->addWidget(cbIn, row++, 1);
    grid->addWidget(ownerLabel, row, 0);
    grid->addWidget(cbFrom, row++, 1);
    grid->addWidget(cbDatefrom, row, 0);
    grid->addWidget(dpFrom, row++, 1);
    grid->addWidget(cbDateTo, row, 0);
    grid->addWidget(dpTo, row++, 1);
    grid->addWidget(cbRead, row, 0);
    grid->addWidget(cmbRead, row++, 1);
    grid->addWidget(cbAttach, row, 0);
    grid->addWidget(cmbAttach, row++, 1);
    grid->addWidget(cbAdd, row++, 0, 1, 3);
    grid->addWidget(cbinResult, row++, 0, 1, 3);
    grid->addWidget(cbOnlySub, row++, 0, 1, 3);
    pcFind = named(new QTabWidget, "pcFind");
    pcFind->addTab(general, QStringLiteral("Ált&alános"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcFind);
    layout->addLayout(buttons);

    Keys = new TfrmKeys(this);
    // The clicked signal comes from the user's clicks but not from setChecked, so code that
    // changes these boxes has to call UpdateEnabled itself.
    for (QCheckBox* box : {cbDatefrom, cbDateTo, cbRead, cbAttach})
        connect(box, &QCheckBox::clicked, this, &TfrmFind::UpdateEnabled);
    // Adding to the results and searching within them exclude each other, though both may be off.
    // Only switching on acts, so the toggled(false) caused by clearing the other box ends there
    // and the two handlers do not call each other in circles.
    connect(cbAdd, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbinResult->setChecked(false);
    });
    connect(cbinResult, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbAdd->setChecked(false);
    });
    connect(Button1, &QPushButton::clicked, this, &TfrmFind::Accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnlist, &QPushButton::clicked, this, &TfrmFind::ShowKeywords);
    for (QWidget* control : {static_cast<QWidget*>(cmbWord), static_cast<QWidget*>(cbIn), static_cast<QWidget*>(cbFrom)})
        control->installEventFilter(this);
    UpdateEnabled();
}

void TfrmFind::Prepare(TKbaFiles& files, const QStringList& history)
{
    // Only the address is kept, so the files must stay alive for as long as the dialog may be
    // shown or list keywords.
    files_ = &files;
    // Clearing the combo box also empties its edit field, so the word typed last is saved and put
    // back after the history is filled in.
    const QString word = cmbWord->currentText();
    cmbWord->clear();
    cmbWord->addItems(history);
    cmbWord->setCurrentText(word);
}

void TfrmFind::showEvent(QShowEvent* event)
{
    pcFind->setCurrentIndex(0);
    // Owners are read anew at each show, so changes in the user file appear; an earlier choice of
    // owner is lost with the old list. The first, empty entry stands for any owner, as an empty
    // Params.Owner does in the search.
    cbFrom->clear();
    cbFrom->addItem(QString());
    if (files_) {
        // Names are trimmed because the search compares them with the trimmed name of a topic's
        // owner; padding left here would make each comparison fail.
        for (const TUserRecord& user : AllUsers(*files_->Users))
            cbFrom->addItem(UserName(user).trimmed());
    }
    cbFrom->setCurrentIndex(0);
    cmbRead->setCurrentIndex(0);
    cmbAttach->setCurrentIndex(0);
    // The checkboxes and dates keep their state from the last use, so the fields beside them are
    // brought in line with it again.
    UpdateEnabled();
    QDialog::showEvent(event);
    cmbWord->setFocus();
}

bool TfrmFind::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return goes from the word to the place, then to the owner, then to "&Rendben". It
            // only moves the focus and does not start the search.
            if (watched == cmbWord)
                cbIn->setFocus();
            else if (watched == cbIn)
                cbFrom->setFocus();
            else if (Button1->isEnabled())
                Button1->setFocus();
            // The key is used up here, so neither the combo box nor the dialog acts on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmFind::UpdateEnabled()
{
    dpFrom->setEnabled(cbDatefrom->isChecked());
    dpTo->setEnabled(cbDateTo->isChecked());
    cmbRead->setEnabled(cbRead->isChecked());
    cmbAttach->setEnabled(cbAttach->isChecked());
}

void TfrmFind::Accept()
{
    // The word is folded to Hungarian upper case here, which the caption and keyword searches
    // count on. Params changes nowhere else in the dialog, so leaving it with "&Pardon" keeps the
    // values of the previous search.
    Params.Word = TPrfStdFields::UpperHu(cmbWord->currentText());
    Params.Place = cbIn->currentIndex();
    Params.Owner = cbFrom->currentText();
    Params.DateFrom = cbDatefrom->isChecked();
    // Dates and list indexes are copied even while their boxes are off; the search looks at them
    // only when the matching flag is set.
    Params.From = dpFrom->date();
    Params.DateTo = cbDateTo->isChecked();
    Params.To = dpTo->date();
    Params.ReadFilter = cbRead->isChecked();
    Params.Read = cmbRead->currentIndex();
    Params.AttachFilter = cbAttach->isChecked();
    Params.Attach = cmbAttach->currentIndex();
    Params.Add = cbAdd->isChecked();
    Params.InResult = cbinResult->isChecked();
    Params.OnlySub = cbOnlySub->isChecked();
    accept();
}

void TfrmFind::ShowKeywords()
{
    if (!files_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The list dialog is reused, so the keywords of its last use are removed before the file is
    // read again.
    Keys->Keywords.clear();
    QSet<QString> seen;
    TTopFile& keywords = *files_->Keywords;
    schema::KEYWORDS_Record keyword{};
    TKey key(QByteArray(30, '\0'));
    keywords.DataLen = sizeof keyword;
    for (bool more = keywords.btrv(engine::op::kGetFirst, &keyword, 0, key.bytes); more;
         keywords.DataLen = sizeof keyword, more = keywords.btrv(engine::op::kGetNext, &keyword, 0, key.bytes)) {
        const QString text = FieldText(keyword.Keyword, sizeof keyword.Keyword);
        // Each record ties a keyword to one topic, so a keyword used by five topics comes up five
        // times and is listed once.
        if (!seen.contains(text)) {
            seen.insert(text);
            Keys->Keywords << text;
        }
    }
    QApplication::restoreOverrideCursor();
    if (ShowModalScripted(Keys) == QDialog::Accepted) {
        // The list dialog accepts only with a row selected, so the word is not overwritten by an
        // empty text. The place and the filters stay as they were set.
        cmbWord->setCurrentText(Keys->Selected());
        Button1->setFocus();
    }
}

} // namespace kbas
