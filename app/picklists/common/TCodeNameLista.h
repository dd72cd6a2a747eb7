// Choosers of a code and a name from rows the caller fills (code as the
// caption, name as the first sub-item): the bank list and the collector
// list. The result is the 6-character code and the 40-character name,
// blank-padded; the exit code tells how the list was left.
#pragma once

#include "base/grids/TXListView.h"

#include <QDialog>
#include <QSet>

#include <array>
#include <cstdint>

class TXButton;

class TCodeNameLista : public QDialog {
    Q_OBJECT
public:
    static constexpr int CodeLength = 6;
    static constexpr int NameLength = 40;

    TXListView* lista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    std::array<char, CodeLength + NameLength> Result{};
    uint8_t ExitCode = 0;

    void Rendben();
    // A row of the code and its further columns, unless a row of the code
    // came this way already.
    void AddUnlisted(const QString& code, const QStringList& subItems);

protected:
    // resetOnActivate: the exit code starts again at 0 on each activation,
    // else only at creation.
    TCodeNameLista(QWidget* parent, const QString& title, const QStringList& columns, bool resetOnActivate);
    bool event(QEvent* event) override;

private:
    bool resetOnActivate_;
    QSet<QString> listedCodes_;
};

class TBankLista : public TCodeNameLista {
    Q_OBJECT
public:
    explicit TBankLista(QWidget* parent = nullptr);
};

class TGyujtoLista : public TCodeNameLista {
    Q_OBJECT
public:
    explicit TGyujtoLista(QWidget* parent = nullptr);
};

// The paying centres: code, name, city and street.
class TFizkpLista : public TCodeNameLista {
    Q_OBJECT
public:
    explicit TFizkpLista(QWidget* parent = nullptr);
};
