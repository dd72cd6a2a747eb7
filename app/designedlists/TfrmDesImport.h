// "Import": an exchange file (or a zip holding one under its own name with
// ".dat") read into the store by a worker thread; a zip is unpacked into a
// private temporary folder removed afterwards.
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class TSuperIO;
class TXButton;

namespace designedlists {

class TDesignCom;

class TfrmDesImport : public QDialog {
    Q_OBJECT
public:
    TfrmDesImport(QWidget* owner, TDesignCom& engine);
    ~TfrmDesImport() override;

    QCheckBox* cbTemplates = nullptr;
    TSuperIO* ioSource = nullptr;
    TXButton* BtnFeldolg = nullptr;
    TXButton* BtnPardon = nullptr;

    // "&Feldolgozás": raises "Hiányzik a forrás-állomány" without a source.
    void BtnFeldolgClick();
    const QStringList& LastMessages() const { return messages_; }

private:
    TDesignCom& engine_;
    QStringList messages_;
};

} // namespace designedlists
