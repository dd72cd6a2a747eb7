// "Mennyiségi egység" (FKV01): the units of measure and general records of
// MENNYI (those without an article). New units are entered one after
// another; a record changes its name only. Works only with SYSTEM "mennyi".
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class TBorvikaHeader;
class TSuperIO;
class TTopFile;
class TXButton;

class Tmenny : public QDialog {
    Q_OBJECT
public:
    enum TMode { Browsing = 0, NewRecord = 1, Modification = 2 };

    explicit Tmenny(QWidget* owner);
    ~Tmenny() override;

    // The record behind a line of "Lista:".
    struct Tdata {
        QByteArray kod1, kod2;
        QString nev, algoritmus;
    };

    TBorvikaHeader* Header = nullptr;
    TSuperIO* Lista = nullptr;
    TSuperIO* kod1 = nullptr;
    TSuperIO* nev = nullptr;
    // Kept hidden: the conversion fields of a general record.
    TSuperIO* kod2 = nullptr;
    TSuperIO* kod1re = nullptr;
    TSuperIO* Algoritmus = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    TMode Mode() const { return mode_; }
    const QList<Tdata>& Items() const { return data_; }
    int ItemIndex() const;

    void BtnUjClick();
    void BtnModosClick();
    void BtnRendbenClick();
    void BtnPardonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void ModeOut();
    void SelectItem(int index);
    void SaveNew();
    void SaveModified();
    static QString ItemText(const Tdata& data);

    std::unique_ptr<TTopFile> file_;
    QList<Tdata> data_;
    TMode mode_ = Browsing;
    int remembered_ = -1;
};

QWidget* CreateMennyForm(QWidget* owner);
// Registers FKV01.
void RegisterUnitWindowFunctions();
