// The picture view of a store's document: the image view under a tool bar
// of zoom, rotation, mirroring, the seven stamps, a text layer and saving
// back. Stamps are drawn by the owner's painter; saving back is the owner's
// work, asked for through OnSave.
#pragma once

#include "base/imageview/TllImageView.h"
#include "base/sfsview/TfrmSFSView.h"

#include <QList>

class QAction;
class QIODevice;
class QMenu;
class QSpinBox;
class QToolBar;

class TfrmSFSViewImage : public TfrmSFSView {
    Q_OBJECT
public:
    explicit TfrmSFSViewImage(QWidget* owner);

    void ShowItem(const QString& storeFileName, const QString& folder, const QString& name, TDateTime date) override;
    void Clear() override;

    // Draws the layers into the picture and writes it as JPEG.
    TllImageView* SaveToStream(QIODevice& stream);
    void Print();
    // The stamp actions: every action with a tag.
    void EnableStamps(bool enabled);
    void SetCanSave(bool value);
    bool CanSave() const { return canSave_; }
    // The owner's painter of a stamp's contents by its kind (the layer's tag).
    void SetStampPainter(TllImageViewBitmap::TPaintStamp painter, QObject* data);
    // Enables "Mentés" by the flag and the picture's state.
    void UpdateActions();

    QToolBar* Buttons;
    TllImageView* ImageView;
    QSpinBox* tbZoom;
    QAction* aZoomIn;
    QAction* aZoomOut;
    QAction* aRotateLeft;
    QAction* aRotateRight;
    QAction* aMirrorHorizontal;
    QAction* aMirrorVertical;
    QAction* aMirrorBoth;
    QAction* aStampDelete;
    QAction* aStampIktatoszam;
    QAction* aStampKonyveles;
    QAction* aStampDigitalizalva;
    QAction* aStampKonyvelve;
    QAction* aStampEllenorizve;
    QAction* aStampFizetve;
    QAction* aText;
    QAction* aSave;
    QMenu* LayersMenu;
    QAction* aEdit;
    QAction* aBringToFront;
    QAction* aSendToBack;
    QAction* aDelete;
    // The menu the view pops up: none until a layer is added.
    QMenu* PopupMenu = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddButton(const QString& name, const QString& hint, int tag = 0);
    QList<QAction*> StampActions() const;
    void StampExecute(QAction* action);
    void TextExecute();
    void LayersMenuPopup();

    TllImageViewBitmap::TPaintStamp stampPainter_;
    QObject* stampPainterData_ = nullptr;
    bool canSave_ = true;
};
