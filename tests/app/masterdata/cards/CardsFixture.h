// The article and partner cards opened by their menu codes through the
// program's own services, after a login into a company made by the
// new-company code; helpers read the stored records back and stand in for
// another workstation writing the same files.
#pragma once

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/records/users/TUsersNames.h"
#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TfrmLoginForm.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/lists/TLstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "tests/app/mainform/DemoLoginFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Another workstation's change of one stored record of the file, for a task
// of tests/kit/OtherWorkstation.h; 0 when written.
template <typename Record>
int ChangeStored(const char* file, const void* key, int keyLength, void (*change)(Record&))
{
    TTopFile table(QStringLiteral("adat"), QString::fromLatin1(file), 0, nullptr);
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    Record record{};
    if (!QuietOp(table, engine::op::kGetEqual, &record, sizeof record, 0, buffer))
        return 1;
    change(record);
    return QuietOp(table, engine::op::kUpdate, &record, sizeof record, 0, buffer) ? 0 : 2;
}

class CardsTest : public DemoLoginTest {
protected:
    CardsTest()
    {
        // The companies and users are the owner's work; the cards are
        // used as a logged-in user's workstation uses them.
        installation_.UseUserLogin();
        FreeUsersNames();
    }
    ~CardsTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("TMasterDataForm"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // Logs the demo user in and opens CEG01 of 2007; the cards may modify.
    void LoggedIn()
    {
        DemoLoginTest::LoggedIn();
        Sysr().karbanmod = true;
        Sysr().adatkont = 0;
    }

    // The stored record of the key, read through a handle of its own.
    template <typename Record>
    bool Stored(const char* file, Record& record, const void* key, int keyLength, uint8_t keyNum = 0)
    {
        TTopFile table(QStringLiteral("adat"), QString::fromLatin1(file), 0, nullptr);
        uint8_t buffer[engine::kMaxKeyLength] = {};
        std::memcpy(buffer, key, size_t(keyLength));
        return QuietOp(table, engine::op::kGetEqual, &record, sizeof record, keyNum, buffer);
    }

    // Another workstation: changes the stored record of the key and writes it.
    template <typename Record>
    void ChangeElsewhere(const char* file, const void* key, int keyLength, const std::function<void(Record&)>& change)
    {
        TTopFile table(QStringLiteral("adat"), QString::fromLatin1(file), 0, nullptr);
        uint8_t buffer[engine::kMaxKeyLength] = {};
        std::memcpy(buffer, key, size_t(keyLength));
        Record record{};
        ASSERT_TRUE(QuietOp(table, engine::op::kGetEqual, &record, sizeof record, 0, buffer));
        change(record);
        ASSERT_TRUE(QuietOp(table, engine::op::kUpdate, &record, sizeof record, 0, buffer));
    }

    // A record put in through a handle of its own.
    template <typename Record>
    void Insert(const char* file, Record record)
    {
        TTopFile table(QStringLiteral("adat"), QString::fromLatin1(file), 0, nullptr);
        uint8_t buffer[engine::kMaxKeyLength] = {};
        ASSERT_TRUE(QuietOp(table, engine::op::kInsert, &record, sizeof record, 0, buffer));
    }

    // Every record of the file in key-0 order, for comparing the store
    // byte for byte.
    std::vector<QByteArray> Dump(const char* file, uint16_t length)
    {
        TTopFile table(QStringLiteral("adat"), QString::fromLatin1(file), 0, nullptr);
        uint8_t key[engine::kMaxKeyLength] = {};
        std::vector<QByteArray> records;
        QByteArray record(length, '\0');
        for (uint16_t op = engine::op::kGetFirst; QuietOp(table, op, record.data(), length, 0, key);
             op = engine::op::kGetNext)
            records.push_back(record);
        return records;
    }

    // Every record file of the company's and the program's folders, each
    // with its records in stored order: two copies taken around a failed
    // save compare the whole store byte for byte.
    std::map<QString, std::vector<QByteArray>> StoreCopy()
    {
        std::map<QString, std::vector<QByteArray>> copy;
        for (const QString& folder : {QString(PrgIni().DataDir), ProgramDir()}) {
            std::vector<std::string> names;
            EXPECT_EQ(engine::ListRecordFiles(QFile::encodeName(folder).toStdString(), "*", names), 0);
            for (const std::string& name : names) {
                // The users file opens only under its own owner name.
                std::unique_ptr<TTopFile> opened;
                if (name == "USERSNAM.DAT")
                    opened = std::make_unique<TTopUsersNam>(folder, QString::fromStdString(name), 0, nullptr);
                else
                    opened = std::make_unique<TTopFile>(folder, QString::fromStdString(name), 0, nullptr);
                TTopFile& file = *opened;
                std::vector<QByteArray>& records = copy[folder + QString::fromStdString(name)];
                QByteArray record(UINT16_MAX, '\0');  // room for any record
                uint8_t key[engine::kMaxKeyLength] = {};
                for (uint16_t op = engine::op::kStepFirst;
                     QuietOp(file, op, record.data(), UINT16_MAX, 0, key); op = engine::op::kStepNext)
                    records.push_back(record.left(file.DataLen));
            }
        }
        EXPECT_GT(copy.size(), 20u) << "the company's files are there";
        return copy;
    }
    // The files whose records differ from the copy, joined for a message.
    std::string ChangedSince(const std::map<QString, std::vector<QByteArray>>& before)
    {
        QStringList changed;
        const auto now = StoreCopy();
        for (const auto& [file, records] : now)
            if (!before.count(file) || before.at(file) != records)
                changed << file;
        for (const auto& entry : before)
            if (!now.count(entry.first))
                changed << entry.first;
        return changed.join(u' ').toStdString();
    }

    // The card active again, as after a non-modal list closed.
    static void Activate(QWidget* card)
    {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(card, &activate);
        QCoreApplication::processEvents();
    }

    // The list's row of the code (1-based), 0 when not shown.
    template <class List>
    static int RowOf(List* list, const QString& code)
    {
        for (int row = 1; row <= list->lista->RowCount(); ++row)
            if (list->lista->CellText(row, 1).trimmed() == code)
                return row;
        return 0;
    }

    // The article of the code chosen by keys in the open article list.
    static void Choose(TCikkLista* list, const QString& code)
    {
        const int row = RowOf(list, code);
        ASSERT_GT(row, 0) << code.toStdString();
        QTest::keyClick(list->lista->Grid(), Qt::Key_Home);
        for (int i = 1; i < row; ++i)
            QTest::keyClick(list->lista->Grid(), Qt::Key_Down);
        QTest::keyClick(list->lista->Grid(), Qt::Key_Return);
    }

    // The control the keyboard is in: a field for its edit part.
    static QWidget* FocusedControl()
    {
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* control = focus; control != nullptr; control = control->parentWidget())
            if (qobject_cast<TCustomSuperIO*>(control) != nullptr)
                return control;
        return focus;
    }

    static std::string NameOf(const QWidget* control)
    {
        if (control == nullptr)
            return "nothing";
        if (auto* box = qobject_cast<const QAbstractButton*>(control))
            return box->text().toStdString();
        return control->objectName().toStdString();
    }

    // Each key of the walk moves the focus to the next control of the
    // order, beginning at its first, in the window active.
    static void ExpectWalk(Qt::Key key, const std::vector<QWidget*>& order)
    {
        ASSERT_TRUE(QTest::qWaitForWindowActive(order.front()->window()));
        if (auto* field = qobject_cast<TCustomSuperIO*>(order.front()))
            field->Activate();
        else
            order.front()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&order] { return FocusedControl() == order.front(); }))
            << NameOf(order.front()) << " not focused but " << NameOf(FocusedControl()) << " of "
            << NameOf(FocusedControl() ? FocusedControl()->window() : nullptr);
        for (size_t i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            ASSERT_EQ(FocusedControl(), order[i])
                << "key " << key << " from " << NameOf(order[i - 1]) << " reached " << NameOf(FocusedControl())
                << " instead of " << NameOf(order[i]);
        }
    }

    // A choice field by keys: the key picks a line it begins, which is
    // given back; a key no line begins with changes nothing, and no text
    // can be typed.
    static QString ChosenByKeysOnly(TSuperIO* field, char key)
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(field->window()));
        field->Activate();
        EXPECT_TRUE(QTest::qWaitFor([field] { return FocusedControl() == field; })) << NameOf(field);
        QTest::keyClick(QApplication::focusWidget(), key);
        const QString line = field->Items().value(field->GetItemIndex());
        EXPECT_TRUE(line.startsWith(QLatin1Char(key)) && field->Text() == line.left(field->MaxLength()))
            << NameOf(field) << ": " << field->Text().toStdString();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("#%"));
        EXPECT_EQ(field->Items().value(field->GetItemIndex()), line) << NameOf(field) << ": typed text taken";
        EXPECT_EQ(field->Text(), line.left(field->MaxLength())) << NameOf(field) << ": typed text taken";
        EXPECT_FALSE(field->Edit() != nullptr && field->Edit()->isVisible()) << NameOf(field) << " has an edit";
        return line;
    }

    QString LastText() const { return boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text; }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& box : boxes_.Boxes())
            texts << box.Text;
        return texts;
    }
};
