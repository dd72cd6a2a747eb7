// Tests of the record lists: a partner file of the test installation filled
// in one transaction, its column description, order captions and search
// captions, and a form that hosts a list over it.
#pragma once

#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Partner = schema::UGYFEL_Record;


// Partner i (1..count): code i in six digits ("A" and five past 999 999), name "N" + (count + 1 - i) in
// six digits (so the name order is the reverse of the code order), balance
// of the first month i * 1000.
QByteArray PartnerCode(int i);
QByteArray PartnerName(int i, int count);

// One description column for WriteRecLeir.
struct TColumnSpec {
    int Number;
    QString Caption;
    int Position;
    int Length;
    char Type;
    int Decimals = 0;
    bool Thousands = false;
    int Alignment = 0;
    int Width = 80;
};

// Makes UGYFEL07.BDT with count partners (one transaction).
void FillPartners(const TTestInstallation& installation, int count);
// Adds a list's columns to the program folder's description file.
void WriteRecLeir(const TTestInstallation& installation, const QString& listName,
                  const std::vector<TColumnSpec>& columns);
// The same in the description file of another program folder.
void WriteRecLeir(const QString& programFolder, const QString& listName, const std::vector<TColumnSpec>& columns);
// The partner list "Ügyfél" (code, name, balance with thousands), index.fil
// with the partner file's two orders, mezo.fil with its keys 0 and 1.
void WriteStandardFiles(TTestInstallation& installation);

// Each test makes its own installation unless its suite shares one
// (SharedInstallation set in SetUpTestSuite).
class ListTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static TTestInstallation*& SharedInstallation();
    // A new form "PartnerLista" with a list over a newly opened partner file.
    void MakeForm();
    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString Code(int row) const { return list_->CellText(row, 1); }
    QString Name(int row) const { return list_->CellText(row, 2); }

    TTestInstallation& Installation()
    {
        return SharedInstallation() != nullptr ? *SharedInstallation() : *installation_;
    }
    TMessageBoxAnswerer& Boxes() { return *boxes_; }

    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TMessageBoxAnswerer> boxes_;
    std::unique_ptr<QWidget> owner_;
    QDialog* form_ = nullptr;  // owned by owner_
    TBlstd* list_ = nullptr;
    QComboBox* box_ = nullptr;
    std::unique_ptr<TTopFile> file_;
    ::Partner buffer_{};  // ::, as a test beside it may see another Partner
};
