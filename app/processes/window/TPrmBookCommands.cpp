/*
 * Carries out the menu commands that create, copy and delete boxes and that enter selected items
 * into a mail book. ConnectBookCommands routes the menu actions to the command functions, and
 * UpdateBookCommands enables or disables those actions for the selected box. The creating commands
 * pass the settings gathered by Making to the box rules, then reload the tree and find the new box
 * by its id. Errors raised while records are written are shown as messages inside the command.
 * MakeNewYearBooks runs the automatic command on a window of its own, with the program's year
 * switched for that time.
 */
#include "app/processes/window/TPrmBookCommands.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/TPrMD.h"
#include "app/processes/rules/BoxBooks.h"
#include "app/processes/rules/FiledFiles.h"
#include "app/processes/rules/ItemRecords.h"
#include "app/processes/rules/ItemRowTexts.h"
#include "app/processes/window/TFrmPostakonyv.h"
#include "app/processes/window/TPrM.h"
#include "app/processes/window/TPrmBoxes.h"
#include "app/processes/window/TPrmItemModel.h"
#include "app/processes/window/TPrmNewIktatForm.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/containers/TfrmInput2.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/InstallationNo.h"
#include "base/sfs/SFSTexts.h"
#include "base/sfs/TllSFS.h"
#include "base/sfsview/TfrmSFSManager.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/ListSheets.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/FieldDefinitions.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace processes {
namespace {

constexpr uint8_t kBookCollector = 2;
constexpr int kSubBookNameLength = 30;

TBookSwitches SystemSwitches() { return {Sysr().autoiktat, Sysr().iktatov}; }

// Mode, switches and year are read afresh for each command, so a change of year is not hidden by
// an older copy.
TBoxMaking Making(const TPrM& window)
{
    TBoxMaking making;
    making.registryBooks = window.Mode() == 1;
    making.switches = SystemSwitches();
    making.year = PrgIni().Year();
    return making;
}

// Walks all levels of the tree and compares the record each node carries; nodes without a record
// are passed over. The result is null when the box is not in the tree.
QTreeWidgetItem* BoxNode(const TPrM& window, int32_t id)
{
    for (QTreeWidgetItemIterator it(window.PTree); *it; ++it) {
        schema::PROFEJ_Record record{};
        if (NodeRecord(*it, record) && record.azon == id)
            return *it;
    }
    return nullptr;
}

// The tree again from the file, the box selected in it.
void ReloadAndSelect(TPrM& window, int32_t id)
{
    // The node is looked up by id only after the load, because node pointers from before it may no
    // longer be valid. If the id is not found, the selection stays as the load left it.
    window.LoadTree();
    if (QTreeWidgetItem* node = BoxNode(window, id)) {
        window.PTree->scrollToItem(node);
        window.PTree->setCurrentItem(node);
    }
}

// The last node of the tree whose text is the name.
QTreeWidgetItem* LastNodeNamed(const TPrM& window, const QString& name)
{
    // The loop does not stop at a match, so a later node replaces an earlier one. The result is
    // null when no text is equal.
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(window.PTree); *it; ++it)
        if ((*it)->text(0) == name)
            found = *it;
    return found;
}

void ShowRefusal(const QString& text)
{
    MessageBeep();
    PrfStd().ShowMsg(text);
}

// The form belongs to the window and is used again by the next call. Rows gathered before a
// cancelled dialog are therefore still in it, until MakeMailBook clears them after a success.
TFrmPostakonyv& MailBookForm(TPrM& window)
{
    auto* form = window.findChild<TFrmPostakonyv*>();
    return form ? *form : *new TFrmPostakonyv(&window);
}

// A sheet of the rows in a list view the report writer takes.
void WriteMailBookSheet(const TFrmPostakonyv& form, const QString& title, const QString& path)
{
    // The temporary list lives on the stack and deletes its rows itself. Only the form's first
    // three columns are copied; anything further right stays out of the sheet.
    QTreeWidget rows;
    rows.setHeaderLabels({QStringLiteral("Doboz"), QStringLiteral("Iktatószám"), QStringLiteral("Azonosító")});
    for (int n = 0; n < form.LvPostaelo->topLevelItemCount(); ++n) {
        const QTreeWidgetItem* row = form.LvPostaelo->topLevelItem(n);
        new QTreeWidgetItem(&rows, {row->text(0), row->text(1), row->text(2)});
    }
    // The unique_ptr takes over the returned form, and a null result is turned into an exception
    // carrying the title.
    std::unique_ptr<TF1Form> sheet(
        ListViewToSheet(rows, nullptr, title, QStringLiteral("PrM1a"), QStringLiteral("sss"), false, {}, false));
    if (!sheet)
        throw EBorvikaException(title);
    sheet->F1Book().Write(path, SheetFileXlsx);
}

// Marks the item as entered into a mail book; false when it is gone or
// another workstation entered it into one since the list was read.
bool MarkPosted(TTopFile* protet, int32_t itemId)
{
    // The item is read again here, inside the caller's transaction, so the test sees the stored
    // flag and not the one the list was filled with. On false nothing is written, and MakeMailBook
    // drops the item from its form.
    TItemImage item;
    if (!ReadItem(protet, itemId, item) || item.Head().postazva != 0)
        return false;
    item.Head().postazva = 1;
    UpdateItem(protet, item);
    return true;
}

} // namespace

void MakeYearBooks(TPrM& window, bool manual)
{
    const TBookSwitches switches = SystemSwitches();
    // An empty text means that the command may go on; otherwise the text itself is the message for
    // the user.
    const QString refusal = YearBooksRefusal(switches, manual);
    if (!refusal.isEmpty()) {
        ShowRefusal(refusal);
        return;
    }
    TPrmNewIktatForm form(&window);
    if (ShowModalScripted(&form) != QDialog::Accepted)
        return;
    const TBoxMaking making = Making(window);
    const QString projectName = YearProjectName(making.year);
    TTopFile* profej = &window.Data().bProFej();
    TTopFile* protet = &window.Data().bProTet();
    // Declared outside the try block because the reload at the end needs its id, which stays zero
    // until the project is found or made.
    schema::PROFEJ_Record project{};
    // Another workstation may have made the year's project since the tree
    // was read.
    window.LoadTree();
    try {
        // A missing project gives a null node, for which NodeRecord is relied on to return false;
        // the project is then created and serves as parent for the books below.
        if (!NodeRecord(LastNodeNamed(window, projectName), project)) {
            TNewBox spec;
            spec.kind = kMainProjectKind;
            spec.name = projectName;
            project = AddBox(profej, protet, spec, making);
        }
        for (int type : form.TickedTypes()) {
            TNewBox spec;
            spec.kind = kBookCollector;
            spec.name = VoucherTypeText(type);
            spec.parent = &project;
            // The numbering follows the system switch and not the parameter manual, which only
            // takes part in the refusal test above.
            spec.numbering = switches.manual ? 0 : 1;
            spec.voucherType = type;
            // An EBorvikaException costs only the type at hand: with three types ticked and the
            // second refused, the first and third are still made. Any other Exception reaches the
            // outer handler and ends the loop.
            try {
                AddBox(profej, protet, spec, making);
            } catch (const EBorvikaException& error) {
                // The book is there already; the other types are made.
                PrfStd().ShowMsg(error.Message());
            }
        }
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
    // Reached after an error too, so that books made before it show up in the tree.
    ReloadAndSelect(window, project.azon);
}

void MakeSubBook(TPrM& window)
{
    schema::PROFEJ_Record book{};
    if (!window.SelectedBox(book))
        return;
    // The last two decimal digits of the book's id are its voucher type; an id ending in 07 gives
    // type 7.
    const int type = book.azon % 100;
    // The comparison keeps the index inside iktitem. A type of KindCount or above gets an empty
    // list, and the name can then only be typed in.
    const QStringList choices = type < TSysr::KindCount
                                    ? ReadUserChoiceList(PrgIni().DataDir, Sysr().iktitem[size_t(type)])
                                    : QStringList();
    TfrmInput2 form(&window);
    form.setWindowTitle(QStringLiteral("Doboz azonosító:"));
    form.io->SetCaption(QStringLiteral("Doboz azonosító:"));
    form.io->SetMaxLength(kSubBookNameLength);
    form.io->SetItems(choices);
    form.io->SetDropDownEnabled(true);
    if (ShowModalScripted(&form) != QDialog::Accepted)
        return;
    const QString name = form.io->GetAsString().trimmed();
    if (name.isEmpty())
        return;
    TNewBox spec;
    spec.kind = kBookCollector;
    spec.name = name;
    spec.parent = &book;
    spec.numbering = 1;
    // The position in the choice list counted from one: the first choice gives 1, and a typed name
    // that is not in the list gives -1 + 1 = 0.
    spec.subBook = int(choices.indexOf(name)) + 1;
    spec.voucherType = type;
    try {
        const schema::PROFEJ_Record made =
            AddBox(&window.Data().bProFej(), &window.Data().bProTet(), spec, Making(window));
        ReloadAndSelect(window, made.azon);
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
}

void CopyBoxStructure(TPrM& window)
{
    const QTreeWidgetItem* node = window.PTree->currentItem();
    schema::PROFEJ_Record top{};
    // Only a top-level node with a record is copied, and only while the window's user number is 0;
    // otherwise the command ends silently.
    if (!node || node->parent() || window.UserNumber() != 0 || !NodeRecord(node, top))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const schema::PROFEJ_Record copy =
            CopyStructure(&window.Data().bProFej(), &window.Data().bProTet(), top, Making(window));
        // Qt keeps override cursors on a stack, so the success path and the error path each have
        // to take this one off. It happens before the message appears, so that the user does not
        // answer it under a wait cursor.
        QApplication::restoreOverrideCursor();
        ReloadAndSelect(window, copy.azon);
    } catch (const Exception& error) {
        QApplication::restoreOverrideCursor();
        PrfStd().ShowMsg(error.Message());
    }
}

void DeleteSelectedBox(TPrM& window)
{
    QTreeWidgetItem* node = window.PTree->currentItem();
    schema::PROFEJ_Record box{};
    // The record is tested first, so the question is asked only when there is a box to delete.
    if (!NodeRecord(node, box) || !PrfStd().Confirm(QStringLiteral("rsDelete=Törölhető?")))
        return;
    try {
        if (DeleteBox(&window.Data().bProFej(), &window.Data().bProTet(), box.azon) == TBoxDelete::Refused) {
            PrfStd().ShowMsg(Tr(QStringLiteral("rsDeleteErrorBiz=Nem törölhető!")));
            return;
        }
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
        return;
    }
    // The node goes only after the file operation has succeeded. Deleting a tree item also removes
    // it and its children from the tree, so no reload is needed.
    delete node;
}

// Works in stages: the selected rows are gathered into the form, the user confirms, one
// transaction writes the marks and the filing record, and then the references, the sheet and the
// store are made. The stages after the commit are not part of the transaction and are not rolled
// back with it.
void MakeMailBook(TPrM& window)
{
    // Zero stands for a parameter that is not set. A number without a matching box gets the same
    // message further down.
    const int32_t mailBookId = Sysr().postaiktat;
    if (mailBookId == 0) {
        PrfStd().ShowMsg(Tr(QStringLiteral("rsPostaIktat0=A SYSTEM.INI/postaiktat paramétere nincs beállítva")));
        return;
    }
    schema::PROFEJ_Record current{};
    if (!window.SelectedBox(current))
        return;
    const TItemList list = window.CurrentList();
    TPrmItemModel* model = window.Model(list);
    TFrmPostakonyv& form = MailBookForm(window);
    for (const QModelIndex& index : window.View(list)->selectionModel()->selectedRows()) {
        // Rows without a loaded record, rows already posted and rows the form holds are skipped,
        // so running the command again after a cancel does not list an item twice.
        const TItemBlock& block = model->Block(index.row());
        if (block.item.bytes.empty() || block.item.Head().postazva != 0 || form.Holds(block.Id()))
            continue;
        // Reading the texts with value gives an empty string for a missing column instead of
        // failing.
        QStringList texts{ProcessName(current), block.caption, block.texts.value(0)};
        if (list == TItemList::Documents)
            texts << block.texts.value(4) << block.texts.value(5);
        form.AddRow(block.Id(), texts);
    }
    if (ShowModalScripted(&form) != QDialog::Accepted)
        return;

    TTopFile* profej = &window.Data().bProFej();
    TTopFile* protet = &window.Data().bProTet();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        schema::PROFEJ_Record mailBook{};
        if (!FindProcess(profej, mailBookId, mailBook))
            throw EBorvikaException(
                Tr(QStringLiteral("rsPostaIktat0=A SYSTEM.INI/postaiktat paramétere nincs beállítva")));
        // A book without a target folder keeps its stores in the data folder.
        QString storeFolder = BoxFolderPath(mailBook.celkonyvtar, PrgIni().DataDir);
        if (storeFolder.isEmpty())
            storeFolder = PrgIni().DataDir;
        const QString storeName = NewStoreFileName(storeFolder, ProcessName(current), 0);
        int32_t documentId = 0;
        int32_t number = 0;
        {
            // The inner block ends the transaction before the references and the file work begin.
            TRecordTransaction transaction(true);
            if (!transaction.Started())
                throw ETranException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
            for (int32_t itemId : form.ItemIds())
                if (!MarkPosted(protet, itemId))
                    form.RemoveItem(itemId);
            // When no item could be marked there is nothing to file: the command ends without a
            // commit, and the refresh shows what the other workstations changed. This return
            // leaves the try block early, so it has to restore the cursor itself.
            if (form.ItemIds().empty()) {
                QApplication::restoreOverrideCursor();
                window.Refresh();
                return;
            }
            // The number is taken in the same transaction as the record that uses it, so both are
            // committed together.
            number = vouchers::NextFilingNumber(profej, protet, mailBookId, mailBook);
            // A false result is reported as a store name that is too long, with 255 put in for %1
            // and the name added in brackets.
            if (!vouchers::CreateFilingRecord(mailBookId, number, QByteArray(), ToCp1250(storeName), protet,
                                              window.UserNumber(), documentId))
                throw EBorvikaException(
                    Tr(QStringLiteral("rsFileNameTooLong=Az állomány neve túl hosszú, legfeljebb %1 karakter lehet"))
                        .arg(255)
                    + QStringLiteral(" (") + storeName + u')');
            transaction.Commit();
        }
        for (int32_t itemId : form.ItemIds())
            window.AddReference(itemId, documentId);
        // The %d is replaced as plain text, so number 12 gives a title that starts with "12.".
        const QString title =
            Tr(QStringLiteral("rsPostaIktatHeader=%d. iktatószámú postakönyv")).replace(QStringLiteral("%d"),
                                                                                       QString::number(number));
        // The sheet waits for the store in a folder of this user's alone.
        QTemporaryDir folder(GetTempDir() + QStringLiteral("postakonyv-XXXXXX"));
        if (!folder.isValid())
            throw EBorvikaIOException(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")) + QStringLiteral(": ")
                                      + folder.path());
        // The temporary folder deletes itself and the sheet at the end of the try block, so the
        // store has to take the file in before that.
        const QString sheetPath = folder.filePath(QStringLiteral("postakonyv.xlsx"));
        WriteMailBookSheet(form, title, sheetPath);
        // Declared after the folder and therefore destroyed before it, so the sheet still exists
        // while the store is being closed.
        TllSFS store(storeName, SFSNormal, InstallationNo(), mailBookId, window.UserNumber(), QString());
        store.AddFile(sheetPath, QString(), QStringLiteral("postakonyv.xlsx"), NowDateTime(), QString());
    } catch (const Exception& error) {
        QApplication::restoreOverrideCursor();
        PrfStd().ShowMsg(error.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
    // Only a success empties the form; after an error the remaining rows are offered again.
    form.Clear();
    window.Refresh();
}

void MarkSourceFiles(TPrM& window, const QString& oldName, const QString& newName)
{
    schema::PROFEJ_Record box{};
    if (!window.SelectedBox(box))
        return;
    // The folder is that of the box selected at the time of the call, so call this before the
    // selection moves on.
    MarkFiledFile(BoxFolderPath(box.forraskonyvtar, PrgIni().DataDir), oldName, newName);
}

// A second call would connect everything again and run each command twice per click. The window is
// the context object of the connections, so they end with it and the captured reference does not
// outlive it.
void ConnectBookCommands(TPrM& window)
{
    // The registry books' own functions menu is built when the window first
    // shows; its items are told apart by name.
    QObject::connect(window.FunctionsMenu, &QMenu::triggered, &window, [&window](QAction* action) {
        const QString name = action->objectName();
        if (name == QLatin1String("MnuAutoIktatokonyv"))
            MakeYearBooks(window, false);
        else if (name == QLatin1String("MnuKeziIktatokonyv"))
            MakeYearBooks(window, true);
        else if (name == QLatin1String("MnuAlabontas"))
            MakeSubBook(window);
        else if (name == QLatin1String("MnuPostakonyv"))
            MakeMailBook(window);
    });
    QObject::connect(window.Action("MnuStrukturaMasolas"), &QAction::triggered, &window,
                     [&window] { CopyBoxStructure(window); });
    QObject::connect(window.Action("MnuDobozTorles"), &QAction::triggered, &window,
                     [&window] { DeleteSelectedBox(window); });
}

void UpdateBookCommands(TPrM& window, const TPrmCommandStates& states)
{
    schema::PROFEJ_Record box{};
    const bool hasBox = window.SelectedBox(box);
    const auto enable = [&window](const char* name, bool on) {
        // The functions menu is built late, so an action may not exist yet; such a name is simply
        // passed over.
        if (QAction* action = window.Action(name))
            action->setEnabled(on);
    };
    enable("MnuAutoIktatokonyv", true);
    enable("MnuKeziIktatokonyv", true);
    // The record is all zeros without a selected box, which is why hasBox is tested before the id.
    enable("MnuAlabontas", hasBox && box.azon > vouchers::kYearBoundBoxIds);
    enable("MnuStrukturaMasolas", states.copyStructure);
    enable("MnuDobozTorles", states.deleteBox);
    enable("MnuPostakonyv", hasBox);
}

void MakeNewYearBooks(QWidget* owner, int newYear)
{
    const QString year = PrgIni().YearText;
    try {
        // Padded to at least two digits: 5 becomes "05" and 25 stays "25". The year has to be in
        // place before the window is built and its tree loaded.
        PrgIni().YearText = QStringLiteral("%1").arg(newYear, 2, 10, QLatin1Char('0'));
        TPrM window(owner);
        window.SetMode(1);
        window.SetMainMenuIndex(0);
        window.LoadTree();
        MakeYearBooks(window, false);
    } catch (...) {
        // The old year is put back on the error path as well, since the setting is shared by the
        // whole program; the error then goes on to the caller. On both paths the window is
        // destroyed before the year is restored.
        PrgIni().YearText = year;
        throw;
    }
    PrgIni().YearText = year;
}

} // namespace processes
