// "Export": the ticked designed lists written into one exchange file by a
// worker thread, optionally packed into a zip file. The data file of a
// package is written in a private temporary folder removed afterwards.
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QTreeWidget;
class TSuperIO;
class TXButton;

namespace designedlists {

class TDesignCom;

class TfrmDesExport : public QDialog {
    Q_OBJECT
public:
    TfrmDesExport(QWidget* owner, TDesignCom& engine);
    ~TfrmDesExport() override;

    QTreeWidget* LV = nullptr;
    QCheckBox* cbTemplates = nullptr;
    QCheckBox* cbPack = nullptr;
    TSuperIO* ioTarget = nullptr;
    TXButton* BtnFeldolg = nullptr;
    TXButton* BtnPardon = nullptr;

    // "&Feldolgozás": raises "Nincs kiválasztott lista" or "Hiányzik a
    // cél-állomány" before anything is written.
    void BtnFeldolgClick();
    void CheckAll(Qt::CheckState state);
    void InvertChecks(bool selectedOnly);
    // What the last run told.
    const QStringList& LastMessages() const { return messages_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PackToggled(bool on);

    TDesignCom& engine_;
    QStringList messages_;
};

} // namespace designedlists
