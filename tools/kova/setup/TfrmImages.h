// "Ikon karbantartó": the stored icons of the event and message types, added
// from .ico files one by one or a folder at a time, renamed and deleted.
// Shown without waiting; it frees itself when closed.
#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QListWidget;
class QListWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::setup {

class TfrmImages : public QDialog {
    Q_OBJECT
public:
    TfrmImages(common::TKovaCom& com, QWidget* parent);
    ~TfrmImages() override;
    void LoadImages();

private:
    void NewIcons();
    void ReadFolder();
    void DeleteIcons();
    void Rename(QListWidgetItem* row);
    void Exit();
    // Stored as an icon under the file's name up to its first dot; a file
    // that is not a readable icon raises.
    void AddIconFile(const QString& fileName);
    void AddRow(int imageId, const QString& caption);

    common::TKovaCom& com_;
    QListWidget* lvImages_;
    QAction* aDelete_;
    bool filling_ = false;
};

void ShowImagesWindow(common::TKovaCom& com);

}  // namespace kova::setup
