// The package's record files of one folder (the live company folder or a
// work folder), opened on first use and closed together.
#pragma once

#include "base/core/TPrfStdDialogs.h"
#include "base/records/TTopFile.h"

#include <QString>
#include <QStringList>

namespace schema {
struct BIZFEJ_Record;
}

#include <map>
#include <memory>

namespace exchange {

// "BIZFEJ" and "07" make "BIZFEJ07.BDT".
inline QString PackageFileName(const QString& table, const QString& yearText)
{
    return table + yearText + QStringLiteral(".BDT");
}

inline constexpr char kSenderCode[] = "$$$$$$";

// A voucher as the logs name it: type, number and date ("yyyy.mm.dd").
QString VoucherText(const schema::BIZFEJ_Record& header);

class TPartnerFiles {
public:
    TPartnerFiles(QString folder, QString yearText) : folder_(std::move(folder)), year_(std::move(yearText)) {}

    TTopFile& File(QStringView table)
    {
        std::unique_ptr<TTopFile>& file = files_[table.toString()];
        if (!file)
            file = std::make_unique<TTopFile>(folder_, PackageFileName(table.toString(), year_), 0, nullptr);
        return *file;
    }

private:
    QString folder_, year_;
    std::map<QString, std::unique_ptr<TTopFile>> files_;
};

// While it lives, the boxes the voucher saver shows become lines of the
// run's log: an import goes on past a refused voucher, each answered with
// the choice that changes nothing.
class TLoggedMessages : public TMessagePresenter {
public:
    TLoggedMessages() : previous_(MessagePresenter()) { SetMessagePresenter(this); }
    ~TLoggedMessages() override { SetMessagePresenter(&previous_); }
    TLoggedMessages(const TLoggedMessages&) = delete;
    TLoggedMessages& operator=(const TLoggedMessages&) = delete;

    int Show(const TMessageBoxRequest& request) override
    {
        Texts << request.Text;
        for (const TMsgDlgBtn button : {mbCancel, mbNo, mbOK})
            if (request.Buttons & button)
                return ModalResultOf(button);
        return mrCancel;
    }
    bool SelectFolder(const QString& caption, const QString& root, QString& folder) override
    {
        return previous_.SelectFolder(caption, root, folder);
    }
    void Beep() override {}
    // The texts shown since the last Take, joined; empty when none.
    QString Take()
    {
        const QString text = Texts.join(QStringLiteral("; "));
        Texts.clear();
        return text;
    }

    QStringList Texts;

private:
    TMessagePresenter& previous_;
};

} // namespace exchange
