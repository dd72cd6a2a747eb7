/*
 * Lets the user tick designed lists and writes them to one exchange file, packed into a zip on
 * request. The constructor fills the tree from the store and restores the last target and ticks;
 * the destructor saves them again. The run checks the input first, then hands RunExchange a job
 * that writes the data file and, for a package, zips it on the window thread. Wrong input is
 * thrown as an exception and shown by the button's handler, while a zip error joins the run's
 * messages.
 */
#include "app/designedlists/TfrmDesExport.h"

#include "app/designedlists/DesignExchangeRun.h"
#include "app/designedlists/engine/TDesignCom.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/zip/TXZip.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace designedlists {

namespace {

// Kept with the placement.
struct TExportSettings {
    // The struct is stored as raw bytes, 250 + 1 + 1 = 252 of them, so a change of order or size
    // changes how settings already stored are read. A target that fills all 250 bytes has no
    // closing zero.
    char Target[250];
    uint8_t Pack;
    uint8_t Templates;
};

} // namespace

TfrmDesExport::TfrmDesExport(QWidget* owner, TDesignCom& engine) : QDialog(owner), engine_(engine)
{
    setObjectName(QStringLiteral("frmDesExport"));
    setWindowTitle(Tr(QStringLiteral("rsExportCaption=Export")));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral(" &Válassza ki az exportálandó listákat:"), this);
    LV = new QTreeWidget(this);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setHeaderHidden(true);
    LV->setRootIsDecorated(false);
    LV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    label->setBuddy(LV);
    layout->addWidget(label);
    layout->addWidget(LV, 1);
    // The actions added to the tree below are its context menu.
    LV->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto popup = [this](const QString& text, const std::function<void()>& act) {
        auto* action = new QAction(text, LV);
        connect(action, &QAction::triggered, this, act);
        LV->addAction(action);
    };
    popup(QStringLiteral("Mindent kiválaszt"), [this] { CheckAll(Qt::Checked); });
    popup(QStringLiteral("Kiválasztás törlés"), [this] { CheckAll(Qt::Unchecked); });
    popup(QStringLiteral("Inverz kiválasztás"), [this] { InvertChecks(false); });

    auto* settings = new QGroupBox(QStringLiteral("Beállítások"), this);
    auto* settingsLayout = new QVBoxLayout(settings);
    cbTemplates = new QCheckBox(QStringLiteral("&Sablonok exportálása"), settings);
    cbTemplates->setObjectName(QStringLiteral("cbTemplates"));
    cbPack = new QCheckBox(QStringLiteral("Állomány &becsomagolása"), settings);
    cbPack->setObjectName(QStringLiteral("cbPack"));
    ioTarget = new TSuperIO(settings);
    ioTarget->setObjectName(QStringLiteral("ioTarget"));
    ioTarget->SetCaption(QStringLiteral("&Cél-állomány:"));
    ioTarget->SetCaptionEnabled(true);
    ioTarget->SetMaxLength(250);
    ioTarget->SetEditWidth(320);
    ioTarget->SetDropDownEnabled(true);
    // A cancelled file dialog returns an empty path and leaves the typed target as it was.
    ioTarget->OnDropDownClick = [this](TCustomSuperIO*) {
        const QString path = QFileDialog::getSaveFileName(this, QString(), ioTarget->Text(),
                                                          QStringLiteral("Minden állomány (*)"));
        if (!path.isEmpty())
            ioTarget->SetText(path);
        return true;
    };
    for (QWidget* control : {static_cast<QWidget*>(cbTemplates), static_cast<QWidget*>(cbPack),
                             static_cast<QWidget*>(ioTarget)})
        settingsLayout->addWidget(control);
    layout->addWidget(settings);
    connect(cbPack, &QCheckBox::toggled, this, &TfrmDesExport::PackToggled);

    BtnFeldolg = new TBtnFeldolg(this);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->ModalResult = mrCancel;
    // BtnFeldolgClick throws to whoever calls it; only a click on the button turns the exception
    // into an alert.
    connect(BtnFeldolg, &QAbstractButton::clicked, this, [this] {
        try {
            BtnFeldolgClick();
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
    });
    layout->addLayout(CentredButtonRow({BtnFeldolg, BtnPardon}));

    for (const auto& [name, id] : engine_.DataModule()->ListNames()) {
        auto* item = new QTreeWidgetItem(LV, QStringList{name});
        // The list's id travels with its row and is read back from the same role when the export
        // starts.
        item->setData(0, Qt::UserRole, id);
        item->setCheckState(0, Qt::Unchecked);
    }
    if (LV->topLevelItemCount() > 0)
        LV->setCurrentItem(LV->topLevelItem(0));

    TExportSettings stored{};
    if (LoadFormPlacement(this, &stored, sizeof stored)) {
        // qstrnlen stops at 250 bytes, which a full field without a closing zero needs. The text
        // is set before the pack tick, because ticking calls PackToggled, which works on the text
        // present at that moment.
        ioTarget->SetText(PrfStd().FromDbText(QByteArrayView(stored.Target, qstrnlen(stored.Target, 250))).trimmed());
        cbPack->setChecked(stored.Pack != 0);
        cbTemplates->setChecked(stored.Templates != 0);
    }
}

// Saves on every way out, a cancelled dialog included. The controls can still be read here, since
// the base class deletes its children only after this body.
TfrmDesExport::~TfrmDesExport()
{
    TExportSettings stored{};
    // The cut comes after the conversion, so it counts stored bytes and keeps the copy inside
    // Target. The zeroed struct closes a shorter text: 20 bytes are followed by 230 zeros.
    const QByteArray target = PrfStd().ToDbText(ioTarget->Text()).left(250);
    std::memcpy(stored.Target, target.constData(), size_t(target.size()));
    stored.Pack = cbPack->isChecked() ? 1 : 0;
    stored.Templates = cbTemplates->isChecked() ? 1 : 0;
    SaveFormPlacement(this, &stored, sizeof stored);
}

void TfrmDesExport::CheckAll(Qt::CheckState state)
{
    for (int j = 0; j < LV->topLevelItemCount(); ++j)
        LV->topLevelItem(j)->setCheckState(0, state);
}

// With selectedOnly the flip touches just the highlighted rows, as Space does; the menu's command
// flips the whole tree.
void TfrmDesExport::InvertChecks(bool selectedOnly)
{
    for (int j = 0; j < LV->topLevelItemCount(); ++j) {
        QTreeWidgetItem* item = LV->topLevelItem(j);
        if (!selectedOnly || item->isSelected())
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TfrmDesExport::keyPressEvent(QKeyEvent* event)
{
    // Shift+Space, or Space with the focus outside the tree, goes on to the dialog.
    if (event->key() == Qt::Key_Space && !(event->modifiers() & Qt::ShiftModifier) && LV->hasFocus()) {
        InvertChecks(true);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Ticking gives the target the ending .zip; unticking leaves the name alone.
void TfrmDesExport::PackToggled(bool on)
{
    const QString target = ioTarget->Text().trimmed();
    if (!on || target.isEmpty())
        return;
    const QFileInfo info(target);
    // completeBaseName drops only the last extension, so stock.2.dat becomes stock.2.zip in the
    // same folder.
    ioTarget->SetText(QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".zip")));
}

// All checks come before RunExchange, so a refused export has touched no file.
void TfrmDesExport::BtnFeldolgClick()
{
    std::vector<TExportItem> items;
    bool ticked = false;
    for (int j = 0; j < LV->topLevelItemCount(); ++j) {
        const QTreeWidgetItem* item = LV->topLevelItem(j);
        // Unticked lists are passed on too, with Ticked false, so the items match the rows of the
        // tree.
        items.push_back({item->text(0), item->data(0, Qt::UserRole).toInt(), item->checkState(0) == Qt::Checked});
        ticked = ticked || items.back().Ticked;
    }
    if (!ticked) {
        if (LV->topLevelItemCount() > 0)
            LV->setCurrentItem(LV->topLevelItem(0));
        throw EBorvikaException(Tr(QStringLiteral("rsNoSelectedList=Nincs kiválasztott lista")));
    }
    const QString target = ioTarget->Text().trimmed();
    if (target.isEmpty()) {
        ioTarget->Activate();
        throw EBorvikaException(Tr(QStringLiteral("rsNoTarget=Hiányzik a cél-állomány")));
    }
    // The options are read into locals here, so the job needs no access to the controls.
    const bool pack = cbPack->isChecked();
    const bool withTemplates = cbTemplates->isChecked();
    // The package's data file goes to a folder of this run alone.
    QTemporaryDir work;
    // The temporary folder matters only to a package; a plain export goes straight to the target.
    if (pack && !work.isValid())
        throw EBorvikaIOException(work.errorString());
    // For a target lists.zip the data file is lists.dat in the temporary folder. The import looks
    // for just this pairing of names.
    const QString dataFile =
        pack ? QDir(work.path()).filePath(QFileInfo(target).completeBaseName() + QStringLiteral(".dat")) : target;
    TDM& dm = *engine_.DataModule();
    // The job holds the locals by reference, the temporary folder among them, so they have to live
    // until RunExchange returns.
    RunExchange(Tr(QStringLiteral("rsExport=Exportálás")),
                [&](const TExchangeHooks& hooks, QStringList& messages) {
                    WriteExchangeFile(dm, items, dataFile, withTemplates, hooks, messages);
                    if (!pack)
                        return;
                    int result = 0;
                    // The result is read right after this call, so the zipping must have ended by
                    // then.
                    OnWindowThread([&] {
                        TXZip zip;
                        zip.FilesToProcess = {dataFile};
                        zip.ZipFilename = target;
                        // The file is packed without its folder, as the import looks for it
                        // directly in the folder it unpacks to.
                        zip.PreservePaths = false;
                        result = zip.Zip();
                    });
                    // A failed packing is reported among the messages and not thrown; the target
                    // is then not a usable package, though the lists were read.
                    if (result != TXZip::ResultOk)
                        messages << Tr(QStringLiteral("rsZipError=Hiba az állomány becsomagolása közben (%1)"))
                                        .arg(result);
                },
                messages_);
}

} // namespace designedlists
