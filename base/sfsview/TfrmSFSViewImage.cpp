/*
 * Builds the tool bar, the image view and the layers menu, and connects each action to an
 * operation on the image view. Whatever may change the picture ends in UpdateActions, which
 * decides whether saving is enabled. Stamps share one handler and are told apart by the tag in the
 * action's data. Adding the first stamp or text layer also gives the view its context menu.
 */
#include "base/sfsview/TfrmSFSViewImage.h"

#include "base/helpers/WindowOps.h"
#include "base/sfs/TllSFS.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Stamps of kinds 2 to 7 let the document show through; the invalidating
// stamp covers it.
constexpr int kStampAlpha = 200;
// Added to or taken from the spin box's value, whose range then limits it: 995 goes up to 999, and
// 5 goes down to 1.
constexpr int kZoomStep = 10;

} // namespace

TfrmSFSViewImage::TfrmSFSViewImage(QWidget* owner)
    : TfrmSFSView(owner, QStringLiteral("frmSFSViewImage"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Buttons = new QToolBar(this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    Buttons->setMovable(false);
    Buttons->setFloatable(false);
    layout->addWidget(Buttons);
    ImageView = new TllImageView(this);
    ImageView->setObjectName(QStringLiteral("ImageView"));
    // The stretch of 1 gives the image view all the height the tool bar leaves.
    layout->addWidget(ImageView, 1);

    aZoomIn = AddButton(QStringLiteral("ZoomIn"), QStringLiteral("Nagyítás"));
    tbZoom = new QSpinBox(Buttons);
    tbZoom->setObjectName(QStringLiteral("tbZoom"));
    tbZoom->setToolTip(QStringLiteral("Nagyítás"));
    tbZoom->setRange(1, 999);
    tbZoom->setValue(100);
    Buttons->addWidget(tbZoom);
    aZoomOut = AddButton(QStringLiteral("ZoomOut"), QStringLiteral("Kicsinyítés"));
    Buttons->addSeparator();
    aRotateLeft = AddButton(QStringLiteral("RotateLeft"), QStringLiteral("Forgatás balra"));
    aRotateRight = AddButton(QStringLiteral("RotateRight"), QStringLiteral("Forgatás jobbra"));
    Buttons->addSeparator();
    aMirrorHorizontal = AddButton(QStringLiteral("MirrorHorizontal"), QStringLiteral("Tükrözés horizontálisan"));
    aMirrorVertical = AddButton(QStringLiteral("MirrorVertical"), QStringLiteral("Tükrözés vertikálisan"));
    aMirrorBoth = AddButton(QStringLiteral("MirrorBoth"), QStringLiteral("Tükrözés"));
    Buttons->addSeparator();
    aStampDelete = AddButton(QStringLiteral("StampDelete"), QStringLiteral("Bélyegző érvénytelenítése"), 1);
    Buttons->addSeparator();
    aStampIktatoszam = AddButton(QStringLiteral("StampIktatoszam"), QStringLiteral("Iktatószám bélyegző"), 2);
    aStampKonyveles = AddButton(QStringLiteral("StampKonyveles"), QStringLiteral("Könyvelés bélyegző"), 3);
    Buttons->addSeparator();
    aStampDigitalizalva = AddButton(QStringLiteral("StampDigitalizalva"), QStringLiteral("Digitalizálva bélyegző"), 4);
    aStampKonyvelve = AddButton(QStringLiteral("StampKonyvelve"), QStringLiteral("Könyvelve bélyegző"), 5);
    aStampEllenorizve = AddButton(QStringLiteral("StampEllenorizve"), QStringLiteral("Ellenőrizve bélyegző"), 6);
    aStampFizetve = AddButton(QStringLiteral("StampFizetve"), QStringLiteral("Fizetve bélyegző"), 7);
    Buttons->addSeparator();
    aText = AddButton(QStringLiteral("Text"), QStringLiteral("Szöveg"));
    Buttons->addSeparator();
    aSave = AddButton(QStringLiteral("Save"), QStringLiteral("Mentés"));

    LayersMenu = new QMenu(this);
    LayersMenu->setObjectName(QStringLiteral("LayersMenu"));
    const auto menuAction = [this](const char* name, const QString& text) {
        QAction* action = LayersMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    aEdit = menuAction("aEdit", QStringLiteral("Szerkeszt..."));
    LayersMenu->addSeparator();
    aBringToFront = menuAction("aBringToFront", QStringLiteral("Előtérbe hoz"));
    aSendToBack = menuAction("aSendToBack", QStringLiteral("Háttérbe visz"));
    LayersMenu->addSeparator();
    aDelete = menuAction("aDelete", QStringLiteral("Töröl"));
    // The menu's actions are enabled just before it opens, so nothing has to follow the selection
    // while it is closed.
    connect(LayersMenu, &QMenu::aboutToShow, this, &TfrmSFSViewImage::LayersMenuPopup);

    // The spin box holds the zoom and the two buttons only change its value, so every zoom change
    // reaches the image view here. At a limit the value stays the same and no signal comes.
    connect(tbZoom, &QSpinBox::valueChanged, this, [this](int value) { ImageView->SetZoom(value); });
    connect(aZoomIn, &QAction::triggered, this, [this] { tbZoom->setValue(tbZoom->value() + kZoomStep); });
    connect(aZoomOut, &QAction::triggered, this, [this] { tbZoom->setValue(tbZoom->value() - kZoomStep); });
    // Connects an action to one operation on the image view, followed by the refresh of the save
    // action. The operation is captured by value, because the slot outlives this constructor's
    // locals.
    const auto edit = [this](QAction* action, std::function<void(TllImageView&)> operation) {
        connect(action, &QAction::triggered, this, [this, operation] {
            operation(*ImageView);
            UpdateActions();
        });
    };
    edit(aRotateLeft, [](TllImageView& view) {
        const TWaitCursor wait;
        view.RotateLeft();
    });
    edit(aRotateRight, [](TllImageView& view) {
        const TWaitCursor wait;
        view.RotateRight();
    });
    edit(aMirrorHorizontal, [](TllImageView& view) { view.MirrorHorizontal(); });
    edit(aMirrorVertical, [](TllImageView& view) { view.MirrorVertical(); });
    edit(aMirrorBoth, [](TllImageView& view) { view.MirrorBoth(); });
    edit(aBringToFront, [](TllImageView& view) { view.BringSelectedToFront(); });
    edit(aSendToBack, [](TllImageView& view) { view.SendSelectedToBack(); });
    edit(aDelete, [](TllImageView& view) { view.DeleteSelected(); });
    // Runs after the buttons are added, since the stamps are found by looking through the tool
    // bar. Each slot captures its own action, from which StampExecute reads the kind.
    for (QAction* stamp : StampActions())
        connect(stamp, &QAction::triggered, this, [this, stamp] { StampExecute(stamp); });
    connect(aText, &QAction::triggered, this, &TfrmSFSViewImage::TextExecute);
    connect(aEdit, &QAction::triggered, this, [this] {
        // The cast gives null both with no layer selected and with a stamp selected; nothing is
        // edited then.
        if (auto* text = dynamic_cast<TllImageViewText*>(ImageView->Selected()))
            ImageView->EditImageViewText(this, text);
        UpdateActions();
    });
    connect(aSave, &QAction::triggered, this, [this] {
        // Calling an empty std::function throws, so a view without a save handler skips it. The
        // refresh afterwards picks up a modified state that the handler may have changed.
        if (OnSave)
            OnSave(this);
        UpdateActions();
    });
    // Moving or resizing a layer by the mouse changes the picture too.
    ImageView->viewport()->installEventFilter(this);
    UpdateActions();
}

// The name gets a prefix for each object: "ZoomIn" makes the action "aZoomIn" and its tool button
// "tbZoomIn". A tag other than 0 makes the action a stamp for StampActions, so a plain button must
// keep the default.
QAction* TfrmSFSViewImage::AddButton(const QString& name, const QString& hint, int tag)
{
    QAction* action = Buttons->addAction(hint);
    action->setObjectName(u'a' + name);
    action->setToolTip(hint);
    action->setData(tag);
    Buttons->widgetForAction(action)->setObjectName(QStringLiteral("tb") + name);
    return action;
}

QList<QAction*> TfrmSFSViewImage::StampActions() const
{
    QList<QAction*> stamps;
    // Separators and the zoom box are actions of the tool bar too; they carry no data, which reads
    // as 0 and leaves them out.
    for (QAction* action : Buttons->actions())
        if (action->data().toInt() != 0)
            stamps.append(action);
    return stamps;
}

// With no store the view is emptied and not shown; otherwise the version is read whole into memory
// and loaded from there.
void TfrmSFSViewImage::ShowItem(const QString&, const QString& folder, const QString& name, TDateTime date)
{
    if (!Store) {
        Clear();
        return;
    }
    QByteArray bytes = ExtractVersion(folder, name, date);
    // The buffer reads from bytes without copying it, so bytes has to live until loading is done.
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    ImageView->LoadFromStream(stream);
    UpdateActions();
    show();
}

void TfrmSFSViewImage::Clear()
{
    // The selection is dropped before the layers are deleted, so that it does not point at a
    // deleted one.
    ImageView->SelectLayer(nullptr);
    qDeleteAll(ImageView->Layers());
    UpdateActions();
}

// The layers are merged for good, not just for the written copy: they can't be moved or edited
// separately afterwards. The returned view still belongs to this window.
TllImageView* TfrmSFSViewImage::SaveToStream(QIODevice& stream)
{
    ImageView->MergeLayers();
    ImageView->SaveToStream(stream, true);
    UpdateActions();
    return ImageView;
}

void TfrmSFSViewImage::Print()
{
    ImageView->Print(true);
}

// Sets the actions once; UpdateActions leaves stamps alone, so the state holds until the next
// call.
void TfrmSFSViewImage::EnableStamps(bool enabled)
{
    for (QAction* stamp : StampActions())
        stamp->setEnabled(enabled);
}

void TfrmSFSViewImage::SetCanSave(bool value)
{
    canSave_ = value;
    UpdateActions();
}

// The painter is handed over when a stamp is added, so it has to be set before the first stamp
// action runs.
void TfrmSFSViewImage::SetStampPainter(TllImageViewBitmap::TPaintStamp painter, QObject* data)
{
    stampPainter_ = std::move(painter);
    stampPainterData_ = data;
}

// Nothing here follows the picture's modified state by itself, so new code that may change the
// picture has to call this afterwards.
void TfrmSFSViewImage::UpdateActions()
{
    aSave->setEnabled(canSave_ && ImageView->Modified());
}

// The action's tag becomes the layer's kind and decides how it covers the page: tag 1 gives a
// delete stamp with opacity 255, tag 4 an ordinary one with opacity 200.
void TfrmSFSViewImage::StampExecute(QAction* action)
{
    TllImageViewBitmap* stamp = ImageView->AddStamp(stampPainter_, stampPainterData_);
    stamp->Tag = action->data().toInt();
    stamp->DeleteStamp = stamp->Tag == 1;
    stamp->Opacity = stamp->DeleteStamp ? 255 : kStampAlpha;
    ImageView->SelectLayer(stamp);
    PopupMenu = LayersMenu;
    UpdateActions();
}

void TfrmSFSViewImage::TextExecute()
{
    TllImageViewText* text = ImageView->AddText();
    text->Lines = {QStringLiteral("szöveg...")};
    // Lines is a plain field written directly, hence the explicit call after it.
    text->Changed();
    PopupMenu = LayersMenu;
    UpdateActions();
}

// With nothing selected all four actions are disabled; with a stamp selected only editing is.
void TfrmSFSViewImage::LayersMenuPopup()
{
    TllImageViewLayer* selected = ImageView->Selected();
    aEdit->setEnabled(dynamic_cast<TllImageViewText*>(selected) != nullptr);
    aBringToFront->setEnabled(selected != nullptr);
    aSendToBack->setEnabled(selected != nullptr);
    aDelete->setEnabled(selected != nullptr);
}

void TfrmSFSViewImage::contextMenuEvent(QContextMenuEvent* event)
{
    if (PopupMenu)
        PopupMenu->popup(event->globalPos());
}

// Only watches the release: the base's answer is passed on, so the image view still gets the
// event.
bool TfrmSFSViewImage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        UpdateActions();
    return TfrmSFSView::eventFilter(watched, event);
}
