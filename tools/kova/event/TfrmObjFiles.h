// "Állományok": the files linked to one project, area or event, with their
// type, size, time and folder read from the disk. Modal; links are added,
// changed and removed through the service object.
#pragma once

#include <QDialog>

#include <functional>
#include <map>

class QAction;
class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::event {

class TfrmObjFiles : public QDialog {
    Q_OBJECT
public:
    // kind: KovaObjectKind.
    TfrmObjFiles(common::TKovaCom& com, int kind, int objectId, const QString& name, QWidget* owner);
    ~TfrmObjFiles() override;

    void LoadFiles();
    QTreeWidget* List() const { return list_; }
    QAction* Action(const QString& name) const;
    // The selected row's folder and name; none selected raises "Nincs
    // kiválasztott állomány".
    QString SelectedFullPath() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* NewAction(const QString& name, const QString& caption, const QKeySequence& key,
                       std::function<void()> work);
    void NewFile();
    void ModifyFile();
    void DeleteFile();
    void UpdateActions();

    common::TKovaCom& com_;
    int kind_;
    int objectId_;
    QTreeWidget* list_ = nullptr;
    std::map<QString, QAction*> actions_;
};

void ShowObjectFilesDialog(common::TKovaCom& com, int objectId, const QString& name, int kind);

} // namespace kova::event
