/*
 * Joins the main window to the rest of the program. TProgramServices fills a table of callbacks
 * for login, company access, menu, functions, command files and event counters, and makes the
 * login dialog, the dispatcher, the script runner and the menu panel when the main window first
 * asks for them. A function chosen in the menu or opened by a script goes through the one
 * dispatcher, which is why the panel and the runner are both built around it.
 * RegisterProgramFunctions ties function codes, openers and hooks to the windows behind them, so
 * that folders can open each other's windows without including them; it runs before the main
 * window is made.
 */
#include "app/startup/ProgramServices.h"
#include "app/crm/CrmPartnerTexts.h"
#include "app/exchangewindows/sheetservice/TService.h"

#include "app/banking/statements/StatementFunctions.h"
#include "app/banking/payments/PaymentFunctions.h"
#include "app/banking/transfers/TUtal.h"
#include "app/collectors/CollectorFunctions.h"
#include "app/crm/icons/TIcoForm.h"
#include "app/crm/maintenance/TfrmCRMKarbantarto.h"
#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/processes/window/TPrM.h"
#include "app/processes/window/TPrm1HivForm.h"
#include "app/processes/window/TPrmBookCommands.h"
#include "app/processes/window/TPrmDetails.h"
#include "app/tasks/TfrmNote.h"
#include "app/tasks/window/TfrmPPMain.h"
#include "app/orders/customer/CustomerOrderFunctions.h"
#include "app/orders/entry/TfrmRendFelv.h"
#include "app/orders/entry/TfrmRendRakt.h"
#include "app/orders/supplier/SupplierOrderFunctions.h"
#include "app/orders/minstock/MinStockFunctions.h"
#include "app/orders/transport/TfrmFuvar.h"
#include "app/orders/reservations/ReservationFunctions.h"
#include "app/orders/sales/SalesFunctions.h"
#include "app/orders/costlinks/CostLinksFunctions.h"
#include "app/orders/followup/FollowUpFunctions.h"
#include "app/orders/settlement/SettlementFunctions.h"
#include "app/managers/jobsegments/TfrmMunkaszam.h"
#include "app/managers/ordermanager/OrderManagerFunctions.h"
#include "app/managers/itemmanager/ItemManagerFunctions.h"
#include "app/managers/partnermanager/PartnerManagerFunctions.h"
#include "app/managers/partnermanager/TPM.h"
#include "app/managers/vouchermanager/VoucherManagerFunctions.h"
#include "app/letters/Tfrmlmmain.h"
#include "app/wordreports/DesktopWordFront.h"
#include "app/wordreports/TfrmWordDocument.h"
#include "app/wordreports/WordReportForVoucher.h"
#include "app/assets/AssetFunctions.h"
#include "app/dayclose/DayCloseFunctions.h"
#include "app/yearend/TEvzaro.h"
#include "app/yearend/YearEndFunctions.h"
#include "app/costofgoods/CostOfGoodsFunctions.h"
#include "app/stocktaking/StockTakingFunctions.h"
#include "app/exchangewindows/backup/BackupWindows.h"
#include "app/exchangewindows/partners/PartnerExchangeFunctions.h"
#include "app/frames/functions/Openers.h"
#include "app/banking/receivables/ReceivableFunctions.h"
#include "app/banking/clearing/ClearingFunctions.h"
#include "app/banking/reminders/ReminderFunctions.h"
#include "app/invoicing/deliverynotes/DeliveryNoteFunctions.h"
#include "app/invoicing/mobile/TMobilSzlaForm.h"
#include "app/invoicing/collective/TCsSz2Form.h"
#include "app/invoicing/collective/TCsSz3Form.h"
#include "app/designedlists/TfrmDesList.h"
#include "app/invoicing/collective/TCsSzlaForm.h"
#include "app/kova/KovaFunctions.h"
#include "app/kova/KovaServices.h"
#include "app/kxr/KxrRunner.h"
#include "app/kxr/editor/TKxrEditForm.h"
#include "app/designedlists/designer/TfrmDesMain.h"
#include "app/ledger/LedgerFunctions.h"
#include "app/tax/TaxFunctions.h"
#include "app/stocklists/StockListFunctions.h"
#include "app/stockvaluation/StockValuationFunctions.h"
#include "app/ledger/checks/CheckFunctions.h"
#include "app/ledger/jobs/JobFunctions.h"
#include "app/mainform/ExceptionHandler.h"
#include "app/mainform/TFoForm.h"
#include "app/masterdata/altnames/AltNameFunctions.h"
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/discounts/DiscountFunctions.h"
#include "app/masterdata/partnercard/TPartner.h"
#include "app/masterdata/pricesheets/PriceSheetFunctions.h"
#include "app/masterdata/promotions/PromotionFunctions.h"
#include "app/masterdata/specialprices/SpecialPriceFunctions.h"
#include "app/masterdata/unitwindows/Tmenny.h"
#include "app/menu/TFomenuUv01.h"
#include "app/menu/TMainMenuPanel.h"
#include "app/menu/TMenuFile.h"
#include "app/menu/TOfferedEntries.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/common/TopSL.h"
#include "app/picklists/partners/AccountLists.h"
#include "app/picklists/partners/BizfejLis.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/production/TFrmTasakAlap.h"
#include "app/production/autoterm/AutoTermFunctions.h"
#include "app/production/norm/NormFunctions.h"
#include "app/production/lines/LinesFunctions.h"
#include "app/production/quality/QualityFunctions.h"
#include "app/records/users/TUserRights.h"
#include "app/records/users/UserRestrictions.h"
#include "app/settings/karb/Tfkv32par.h"
#include "app/userlists/UserListFunctions.h"
#include "app/settings/prmins/TPrmInsert.h"
#include "app/settings/sysconf/TSysconfForm.h"
#include "app/settings/sysedit/TSyseditForm.h"
#include "app/settings/szinbeal/TSzinBealForm.h"
#include "app/settings/titok/TTitokForm.h"
#include "app/settings/transzpar/TTranszParamForm.h"
#include "app/exchangewindows/sites/TDataTransz.h"
#include "app/startup/TUjCegForm.h"
#include "app/users/TfrmLoginForm.h"
#include "app/labels/TfrmLok01Labeler.h"
#include "app/stock/boxes/LocationLabeler.h"
#include "app/stock/boxes/TfrmLokMain.h"
#include "app/stock/boxwork/TfrmLRakt.h"
#include "app/stock/boxwork/TfrmRaktarDlg.h"
#include "app/startup/BoxVoucherSaving.h"
#include "app/users/TfrmPasswChange.h"
#include "app/users/TfrmUser2Main.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/Tugyfelindex.h"
#include "base/calendar/TNaptarForm.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/CodePage.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sfs/dialogs/SFSDialogs.h"
#include "base/memory/TImemFile.h"
#include "base/params/ParamTable.h"
#include "base/settings/ModuleFlags.h"
#include "base/tables/TTopMan.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>

namespace {

// The rights of whoever is logged in when the menu asks.
TMenuRights LoggedInUserRights()
{
    // The callbacks read PrgIni().UserNumber when they are called, not here: the panel is made
    // once, and a later login by another user must bring that user's denied items and favourites
    // without a new panel.
    TMenuRights rights;
    rights.MenuItemDenied = [](int id) { return MenuItemDenied(id, PrgIni().UserNumber); };
    rights.Favourites = [] { return FavouriteMenuItems(PrgIni().UserNumber); };
    rights.AddFavourite = [](int id) { AddFavouriteMenuItem(PrgIni().UserNumber, id); };
    rights.RemoveFavourite = [](int id) { RemoveFavouriteMenuItem(PrgIni().UserNumber, id); };
    return rights;
}

// Gives back the three texts as typed, or nullopt when the dialog is cancelled. The original
// password is not checked here and the two new ones are not compared; that is left to the caller.
std::optional<TPasswordChange> AskPasswordChange(QWidget* owner, const QString& logonName)
{
    TfrmPasswChange dialog(owner);
    dialog.setWindowTitle(logonName);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return TPasswordChange{dialog.PaswOrig->Text(), dialog.PaswUj1->Text(), dialog.PaswUj2->Text()};
}

// Tells a refusal from a failure: Denied is the store's own answer, while StoreUnreadable means
// that reading it threw and that the user has already seen the error box, so a caller need not
// show it again.
TCompanyAccess CompanyAccess(const QString& companyFolder, qint32 userNumber)
{
    try {
        return CompanyDenied(companyFolder, userNumber) ? TCompanyAccess::Denied : TCompanyAccess::Allowed;
    } catch (const std::exception& error) {
        // The store that cannot be read never lets the company open.
        PrfStd().MessageBox(ExceptionText(error), mtError, mbOK, 0);
        return TCompanyAccess::StoreUnreadable;
    }
}

// The parameter files' "[user.NNN]" sections of the groups apply to the
// members the users store links to them, whoever logged in.
void ApplyGroupMembership()
{
    // Hands over a lookup instead of a finished list of members, so the answer comes from
    // UserRights() at the time of the question. Login and the script service UserLoggedIn both
    // install it, since either can change the user.
    SetParamGroupMembership([](int group, int member) {
        return UserRights().IsMember(TUserRights::DefaultView, group, member);
    });
}

// Tries the menu file with an object that lives only for this call. 0 means that it opened; any
// other result is the status the file reported.
int MenuFileStatus()
{
    const TMenuFile menu;
    return menu.IsOpen() ? 0 : menu.Status();
}

// The cards and the windows that take an argument, for the windows of the
// folders before them.
void RegisterOpeners()
{
    // The functions registered here have the caller's window as their first argument. Where the
    // registered signature is narrower than the real function, a lambda supplies the rest, such as
    // a table manager or a fixed flag.
    RegisterPartnerCardOpener(PartnerCardForCaller);
    RegisterArticleCardOpener(ArticleCardForCaller);
    RegisterVoucherWindowOpener(ShowVoucherForCaller);
    RegisterVoucherEntryOpener([](QWidget* owner, const schema::BIZFEJ_Record& header, bool modify,
                                  const QString& paramSet, const QString& caption) {
        return EnterVoucherForCaller(owner, header, modify, paramSet, caption);
    });
    // The same entry window as above with modify fixed to false; the extra pointer lets the caller
    // receive the stored voucher in its own record, which must stay alive until the call returns.
    RegisterNewVoucherOpener([](QWidget* owner, const schema::BIZFEJ_Record& header, const QString& paramSet,
                                const QString& caption, schema::BIZFEJ_Record& stored) {
        return EnterVoucherForCaller(owner, header, false, paramSet, caption, &stored);
    });
    RegisterOrderEntryOpener(orders::EnterNewOrder);
    RegisterOrderChangeOpener([](QWidget* owner, const schema::BIZFEJ_Record& voucher) {
        // The table manager lives only as long as this call, so nothing that ChangeOrder leaves
        // open behind it may still refer to it. The stock fill below works under the same rule.
        TTopMan man;
        return orders::ChangeOrder(owner, man, voucher);
    });
    RegisterOrderStockFillOpener([](QWidget* owner, uint8_t mode, const QString& caption) {
        TTopMan man;
        return orders::RunStockFill(owner, man, mode, caption);
    });
    RegisterVoucherDocumentOpener(
        [](QWidget* owner, const void* voucherKey) { return WordReportForVoucher(voucherKey, owner); });
    RegisterJobNumberPicker([](QWidget* owner, TTopFile* muszam, QString& jobNumber) {
        return SelectMuszam(muszam, jobNumber, false, owner);
    });
    RegisterWordDocumentOpener(ShowWordDocument);
    RegisterCrmPartnerTexts();
    RegisterNoteWordPicker([](QWidget* owner, TTopFile& wordFile, QStringList& words) {
        // The window puts its choice into this pointer. If it is still null afterwards, nothing
        // was chosen: the result is false and the caller's words stay as they were. A chosen file
        // without records is a different case, which empties the list and returns true.
        std::unique_ptr<TImemFile> chosen;
        ShowModalScripted(new Tugyfelindex(owner, wordFile, chosen));
        if (!chosen)
            return false;
        words.clear();
        // One buffer of exactly one record's length serves the whole walk, since each read
        // overwrites it. Records are padded code page 1250 bytes, so a ten-byte record "ALMA" with
        // six spaces joins the list as the four letters.
        QByteArray value(chosen->RecordLength, ' ');
        for (uint8_t status = chosen->imem(imemGetFirst, value.data()); status == imemOk;
             status = chosen->imem(imemGetNext, value.data()))
            words << FromCp1250(value).trimmed();
        return true;
    });
    // The editor is returned without being shown, so showing it is up to the caller;
    // RunCommandFile below shows its own editor modally instead.
    RegisterScriptEditorOpener([](QWidget* owner, const QString& path) -> QWidget* {
        auto* editor = new TKxrEditForm(owner);
        editor->OpenFile(path);
        return editor;
    });
    processes::RegisterStoreOpener(
        [](QWidget* owner, const QString& storeName) { processes::ShowStoreWindow(owner, storeName); });
}

} // namespace

// Makes nothing yet: the login dialog comes with the first Login, and the dispatcher, the script
// runner and the panel with CreateMenuPanel.
TProgramServices::TProgramServices() = default;
// The panel is deleted in the body because members are destroyed only after the body ends, and the
// panel holds a reference to the dispatcher, which is one of those members.
TProgramServices::~TProgramServices()
{
    // The panel tells the dispatcher when it goes: it goes first, whether the
    // main window outlives these services or not.
    delete panel_;
}

// Many of the callbacks hold this object's address, so it must outlive the main window that keeps
// them; TProgramWindows sees to that by the order of its members. The callbacks for the menu, the
// help text and the recent entries use panel_ unchecked, and RunFunction uses dispatcher_ the same
// way, so CreateMenuPanel has to be called before them.
TFoFormServices TProgramServices::Services()
{
    TFoFormServices services;
    services.Login = [this](QWidget* owner) { return Login(owner); };
    services.AskPasswordChange = AskPasswordChange;
    services.CompanyAccess = CompanyAccess;
    services.OpenMenuFile = MenuFileStatus;
    services.CreateMenuPanel = [this](QWidget* parent) { return CreateMenuPanel(parent); };
    // The favourites are attached after the menu is built for the current user and the modules
    // switched on. It has to be called again after a change of user, since the number is read only
    // at this moment.
    services.BuildMenu = [this](QWidget*, QMenu* favourites) {
        panel_->BuildMenu(PrgIni().UserNumber, ModuleFlags());
        panel_->AttachFavouritesMenu(favourites);
    };
    services.ShowMenu = [this](QWidget*, bool open) {
        // The menu opens on a company and year just opened.
        if (open && scripts_)
            scripts_->ReleaseFiles();
        ShowMenu(open);
    };
    services.ShowHelpText = [this](QWidget*, const QString& title, const QString& text) {
        panel_->ShowHelpText(title, text);
    };
    // The size of TRecentEntries sets the number of ids copied, so RecentIds must give at least
    // that many. Each id is cut to 16 bits, which keeps menu numbers up to 65535 intact.
    services.RecentEntries = [this](QWidget*) {
        TRecentEntries entries{};
        const auto ids = panel_->RecentIds();
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i] = quint16(ids[i]);
        return entries;
    };
    // The panel keeps the recent functions of each user itself and loads
    // them at every login.
    services.SetRecentEntries = [](QWidget*, const TRecentEntries&) {};
    services.RunFunction = [this](const TFunctionCall& call) {
        dispatcher_->RunFunction(call.Code, call.Icon, call.Help);
    };
    // These three values are shared by the whole program. ForgetLastFunction below clears only the
    // code, so the icon and help text may still be those of the forgotten function: test the code
    // to learn whether there is a last function.
    services.LastFunction = [] { return TFunctionCall{LastFunctionCode(), LastFunctionIcon(), LastFunctionHelp()}; };
    services.ForgetLastFunction = [] { LastFunctionCode().clear(); };
    // The counter labels belong to the main window and can be clicked before there is a menu
    // panel; without a dispatcher the click does nothing.
    services.CounterLabelClick = [this](int tag) {
        if (dispatcher_)
            dispatcher_->KovaLabelClick(tag);
    };
    // The lambda carries its own memory of the last session, starting with user -1 and an empty
    // year, a pair no real login is expected to match. A result of nullopt means that there is
    // nothing to show, which differs from three counters of zero.
    services.EventCounts = [this, session = std::pair<int, QString>(-1, QString())]() mutable
        -> std::optional<std::array<int, 3>> {
        // The counters stand for KOVA01: shown to a user offered it, over a
        // store that connects; a store out of reach is told by KOVA01 itself.
        kova::TKovaCom* com = kova::KovaCom();
        if (!com || !dispatcher_ || !dispatcher_->OfferedEntries
            || !dispatcher_->OfferedEntries->FindCode(QStringLiteral("KOVA01")))
            return std::nullopt;
        try {
            // The session once per user and year: the counters refresh every minute.
            const std::pair<int, QString> current(PrgIni().UserNumber, PrgIni().YearText);
            // For user 5 in year "24" the first call differs from the remembered pair and sets the
            // session; a minute later the pair is the same and, while the connection holds, only
            // the counts are read. A login by user 7, another year or a lost connection sets it
            // again.
            if (current != session || !com->KovaDM().IsConnected()) {
                kova::KovaSetSession(current.first, current.second, true);
                // Remembered only after the session was set: if setting it throws, the old pair
                // stays and the next refresh tries again.
                session = current;
            }
            const std::array<int32_t, 3> counts = com->KovaDM().PersonalViewCounts();
            return std::array<int, 3>{counts[0], counts[1], counts[2]};
        } catch (const std::exception&) {
            // The failure stays silent because the counters refresh by themselves; an error box
            // here would come back with each refresh while the store is out of reach.
            return std::nullopt;
        }
    };
    services.RunCommandFile = [this](const QString& file, const QString& parameters, bool edit) {
        RunCommandFile(file, parameters, edit);
    };
    services.FirstStart = RunFirstStart;
    // A year without a calendar: the user marks its days in the editor.
    services.ShowCalendar = ShowNaptarModal;
    return services;
}

// True only when the dialog was accepted. The dialog is made at the first call and kept for later
// logins, so the owner given first remains its parent and later owners are not used.
bool TProgramServices::Login(QWidget* owner)
{
    if (!login_)
        login_ = new TfrmLoginForm(ProductTitle() + u' ' + ProductSubtitle(), owner);
    if (ShowModalScripted(login_) != QDialog::Accepted)
        return false;
    // Must follow an accepted login: the group sections of the parameter files count for the new
    // user only once the membership lookup is in place.
    ApplyGroupMembership();
    return true;
}

// Builds in order of need: the dispatcher first, because the panel takes a reference to it, then
// the script runner, then the panel. The parent's window need not be a TFoForm; without one there
// is no script runner and no way back from the tree to the company field, but the menu itself is
// still made.
QWidget* TProgramServices::CreateMenuPanel(QWidget* parent)
{
    auto* form = qobject_cast<TFoForm*>(parent->window());
    dispatcher_ = std::make_unique<TFomenuUv01>(parent->window());
    if (form) {
        scripts_ = std::make_unique<TKxrRunner>(ScriptServices(form), form);
        // The dispatcher reaches the runner through this object at the moment of the call, so both
        // must belong to the same TProgramServices.
        dispatcher_->ScriptRunner = [this](const QString& file, const QString& section, const QString& parameters,
                                           QWidget* context) {
            scripts_->RunScript(file, section, parameters, context, false);
        };
    }
    panel_ = new TMainMenuPanel(*dispatcher_, LoggedInUserRights(), parent);
    panel_->ShowError = [](const QString& message) { PrfStd().MessageBox(message, mtError, mbOK, 0); };
    // The form is given as the connection's context, so Qt drops the connection when the form is
    // destroyed and the lambda cannot run with a dead pointer.
    if (form)
        QObject::connect(panel_, &TMainMenuPanel::EscapeFromTree, form, [form] { form->CegNev->Activate(); });
    // Works on panel_, so it can only come after the assignment above; the menu starts hidden
    // until the main window asks for it through the ShowMenu service.
    ShowMenu(false);
    return panel_;
}

// Editing and running exclude each other: with edit set, the file opens in a modal editor and is
// not run afterwards, and the parameters are not used. Otherwise the script runs with no section
// name and no calling window; when there is no script runner, the call does nothing.
void TProgramServices::RunCommandFile(const QString& file, const QString& parameters, bool edit)
{
    if (edit) {
        auto* editor = new TKxrEditForm(nullptr);
        editor->OpenFile(file);
        ShowModalScripted(editor);
        return;
    }
    if (scripts_)
        scripts_->RunScript(file, QString(), parameters, nullptr, true);
}

// What a running script may ask of the program. The form is held by a QPointer, which turns null
// when the form is destroyed, because a script can close the main window and still go on; the
// callbacks that use the form therefore test it first.
TKxrServices TProgramServices::ScriptServices(TFoForm* form)
{
    const QPointer<TFoForm> main(form);
    TKxrServices services;
    services.LoggedIn = [main] { return main && main->LoggedIn(); };
    // The order matters: the user number is stored first, so that the rights callbacks and the
    // main window's AfterLogin already see the new user, and the group membership is in place
    // before AfterLogin runs.
    services.UserLoggedIn = [main](int userNumber) {
        PrgIni().UserNumber = userNumber;
        ApplyGroupMembership();
        if (main)
            main->AfterLogin();
    };
    // Unlike the main window's RunFunction service, this one passes the dispatcher's result back
    // to the script. Scripts know only the code, so the icon and the help text are empty.
    services.OpenFunction = [this](const QString& code) { return dispatcher_->RunFunction(code, QString(), QString()); };
    // False as well while the dispatcher has no list of offered entries, so a script sees a
    // function as not offered until the menu exists.
    services.FunctionOffered = [this](const QString& code) {
        return dispatcher_ && dispatcher_->OfferedEntries && dispatcher_->OfferedEntries->HasCode(code);
    };
    services.OpenCompany = [main](const QString& folder) {
        // Only a company folder of this installation, through the window's own checks.
        QString path = folder;
        // Scripts may write either slash and may end the folder with one. "C:\DATA\DEMO\" becomes
        // "C:/DATA/DEMO"; with the last slash left on, QFileInfo would give an empty file name and
        // the company field would get no text.
        path.replace(u'\\', u'/');
        while (path.endsWith(u'/'))
            path.chop(1);
        const QFileInfo company(path);
        // Compares the folder above the company with the root in canonical form, so links, ".."
        // and a closing slash do not matter. For "C:/DATA/DEMO" the root must be "C:/DATA". A bare
        // "DEMO" is taken from the current directory, so it passes only when that is the root.
        if (!main || company.dir().canonicalPath() != QDir(PrgIni().RootDir).canonicalPath()) {
            PrfStd().MessageBox(path + QStringLiteral(" cég nem létezik!"), mtError, mbOK, 0);
            return false;
        }
        // From here on the script does what a user would do: it fills the company and year fields
        // and lets OpenCompanyYear decide, whose result goes back to the script.
        main->CegNev->SetText(company.fileName());
        // The business year the program runs in goes on in the other company.
        if (const int twoDigits = PrgIni().YearText.toInt(); !PrgIni().YearText.isEmpty())
            main->ev->SetText(QString::number(TPrfStdDates::CenturyOf(twoDigits) * 100 + twoDigits));
        return main->OpenCompanyYear();
    };
    // Changes only the year and keeps the company in its field. The text must be the two year
    // digits alone, since the number is added to the century: a century of 20 and "25" give 2025.
    services.OpenYear = [main](const QString& year) {
        if (!main)
            return false;
        const int twoDigits = year.toInt();
        main->ev->SetText(QString::number(TPrfStdDates::CenturyOf(twoDigits) * 100 + twoDigits));
        return main->OpenCompanyYear();
    };
    services.IsMember = [](int group, int user) { return UserRights().IsMember(TUserRights::DefaultView, group, user); };
    services.MainWindow = [main]() -> QWidget* { return main; };
    // Goes through close(), so the window's own close handling runs and can still refuse; a script
    // must not take the window for gone after this call.
    services.CloseMainWindow = [main] {
        if (main)
            main->close();
    };
    return services;
}

// Shows or hides the tree and the box beside it together. The selection returns to the first top
// entry on closing as well as on opening, so an earlier choice does not survive; an empty tree has
// no first item and is left without a selection.
void TProgramServices::ShowMenu(bool open)
{
    if (QTreeWidgetItem* first = panel_->MenuTree->topLevelItem(0))
        panel_->MenuTree->setCurrentItem(first);
    panel_->MenuTree->setVisible(open);
    panel_->ScrollBox->setVisible(open);
    if (open) {
        // Comes after the selection above, since it shows the node that is selected at this
        // moment.
        panel_->ShowSelectedNode();
        panel_->MenuTree->setFocus();
    }
}

// Fills the program's tables of functions, openers and hooks. TProgramWindows calls it before it
// makes the services and the main window, so that a code or opener is already known when the first
// window asks for it. A new function needs its registration here, or in one of the functions
// called here.
void RegisterProgramFunctions()
{
    RegisterOpeners();
    InstallWordReportFront();
    InstallSFSDialogs();
    // A factory is stored under its code and gets the owner widget when the window is wanted, so
    // no window is made during registration.
    RegisterFunctionFactory(QStringLiteral("CRM03"), CreateLetterWindow);
    RegisterFunctionFactory(QStringLiteral("USER02"), CreateUsersEditor);
    RegisterFunctionFactory(QStringLiteral("NAPTAR"), CreateNaptarForm);
    RegisterFunctionFactory(QStringLiteral("INSTALL"), CreateUjCegForm);
    RegisterFunctionFactory(QStringLiteral("SYSCONF"), CreateSysconfForm);
    RegisterFunctionFactory(QStringLiteral("EXCSERV"), CreateExchangeService);
    RegisterPrmInsertFunction();
    RegisterTranszParamFunction();
    RegisterDataTranszFunction();
    RegisterSyseditFunction();
    RegisterSzinBealFunction();
    RegisterTitokFunction();
    RegisterKarbFunction();
    RegisterUserListFunction();
    RegisterCollectorFunction();
    RegisterCustomerOrderFunctions();
    RegisterSupplierOrderFunctions();
    RegisterMinStockFunctions();
    transport::RegisterTransportFunctions();
    RegisterReservationFunctions();
    RegisterSalesFunctions();
    RegisterSettlementFunctions();
    RegisterCostLinksFunctions();
    RegisterOrderFollowUpFunctions();
    RegisterOrderManagerFunctions();
    crm::RegisterIconFunctions();
    RegisterKovaFunctions();
    processes::RegisterProcessManagerFunctions();
    tasks::RegisterTaskManagerFunctions();
    // The year-end code calls this hook to make the new year's process books and so does not
    // depend on the process folder.
    yearend::SetNewYearFilingHook(processes::MakeNewYearBooks);
    processes::RegisterNoteAsker([](QPlainTextEdit& memo) { return AppendNote(memo, QString()); });
    processes::RegisterPartnerManagerOpener([](QWidget* owner, const QByteArray& partnerCode) {
        // The cast is not checked at run time, so CreatePM must go on returning a TPM. No pointer
        // to the window is kept, hence it deletes itself on closing. The partner code arrives as
        // code page 1250 bytes and is converted before the search.
        auto* manager = static_cast<TPM*>(CreatePM(owner));
        manager->setAttribute(Qt::WA_DeleteOnClose);
        manager->show();
        manager->GotoPartnerCode(FromCp1250(partnerCode));
    });
    crm::RegisterCRMMaintenanceFunctions();
    RegisterPartnerManagerFunctions();
    RegisterItemManagerFunctions();
    RegisterVoucherManagerFunctions();
    RegisterStatementFunctions();
    RegisterFunctionFactory(QStringLiteral("FKV32"), [](QWidget* owner) -> QWidget* {
        // The owner may be a panel or a field inside a window; taking its top-level window as
        // parent ties the new window's life to that window and not to the inner widget. Without an
        // owner it has no parent. The location windows below do the same.
        return new TBizfejForm(owner ? owner->window() : nullptr);
    });
    RegisterFunctionFactory(QStringLiteral("LOCATION"), [](QWidget* owner) -> QWidget* {
        return new stock::TfrmLokMain(owner ? owner->window() : nullptr);
    });
    stock::SetLocationLabeler(ShowLocationLabels);
    RegisterFunctionFactory(QStringLiteral("LOK02"), [](QWidget* owner) -> QWidget* {
        return new stock::TfrmLRakt(owner ? owner->window() : nullptr);
    });
    RegisterFunctionFactory(QStringLiteral("LOK03"), [](QWidget* owner) -> QWidget* {
        return new stock::TfrmHelyretarolasDlg(owner ? owner->window() : nullptr);
    });
    // The box windows save their vouchers through this function, which keeps the stock folder free
    // of the voucher-saving code.
    stock::SetBoxVoucherSaver(SaveBoxVouchersBySave);
    RegisterLedgerFunctions();
    RegisterStockListFunctions();
    RegisterJobFunctions();
    RegisterCostOfGoodsFunctions();
    RegisterAssetFunctions();
    RegisterDayCloseFunctions();
    RegisterTaxFunctions();
    RegisterYearEndFunctions();
    RegisterStockTakingFunctions();
    RegisterPartnerExchangeFunctions();
    RegisterBackupFunctions();
    RegisterCheckFunctions();
    RegisterDeliveryNoteFunctions();
    RegisterReceivableFunctions();
    transfers::RegisterTransferFunctions();
    RegisterPaymentFunctions();
    RegisterReminderFunctions();
    RegisterClearingFunctions();
    RegisterProductionFunctions();
    RegisterAutoTermFunctions();
    RegisterNormFunctions();
    RegisterProductionLineFunctions();
    RegisterQualityFunctions();
    RegisterArticleCardFunctions();
    RegisterStockValuationFunctions();
    RegisterUnitWindowFunctions();
    RegisterPartnerCardFunctions();
    RegisterDiscountFunctions();
    RegisterSpecialPriceFunctions();
    RegisterPromotionFunctions();
    RegisterPriceSheetFunctions();
    RegisterAltNameFunctions();
    RegisterMobileInvoiceFunction();
    RegisterCollectiveInvoicingFunctions();
    RegisterNoteInvoicingFunctions();
    RegisterReservationInvoicingFunction();
    designedlists::RegisterDesignedListFunctions();
    designedlists::RegisterDesignerFunction();
    // The pick lists the components open; the component takes the form over.
    RegisterPickListForm(TPickListKind::Partner, [] {
        auto* form = new TUgyfLis(nullptr);
        // The partner list keeps its own status bar up to date.
        return TPickListHandle{form, form->lista, {}};
    });
    RegisterPickListForm(TPickListKind::Article, [] {
        // The form's own table manager goes with the form, after its lists.
        auto* topMan = new TTopMan;
        auto* form = new TCikkLista(nullptr, *topMan);
        // The manager has to exist before the form, whose constructor takes it by reference, but
        // gets its parent only afterwards: Qt deletes children in the order they were added, so it
        // comes after the ones the constructor made.
        topMan->setParent(form);
        return TPickListHandle{form, form->lista, {}};
    });
    RegisterPickListForm(TPickListKind::Movement, [] {
        auto* form = new TKontirLis(nullptr);
        return TPickListHandle{form, form->lista, {}};
    });
    RegisterPickListForm(TPickListKind::Account, [] {
        auto* form = new TFokszamok(nullptr);
        return TPickListHandle{form, form->lista, {}};
    });
    RegisterPickListForm(TPickListKind::Voucher, [] {
        auto* form = new TBizfejLis(nullptr);
        return TPickListHandle{form, form->lista, {}};
    });
}
