// The optional libraries of the voucher header window, loaded when the
// window is made and released when it closes: "Korventa.dll" (kept for the
// partner proposal and the reader data) and "Dalmesz.dll", whose "Dalmesz"
// checks job numbers in place of the job-number master.
#pragma once

#include <QByteArray>

#include <memory>

class TPluginLibrary;
class TTopFile;

class TVoucherPlugins {
public:
    TVoucherPlugins();
    ~TVoucherPlugins();

    const TPluginLibrary& Korventa() const { return *korventa_; }
    // The job-number plug-in is there: it, not the job-number master, decides.
    bool HasJobCheck() const;
    // The plug-in's verdict on the job number (12 characters); the articles it
    // asks for are read from the article file, which it never sees.
    bool JobAccepted(const QByteArray& job, const QByteArray& headerJob, TTopFile& articles) const;

private:
    std::unique_ptr<TPluginLibrary> korventa_;
    std::unique_ptr<TPluginLibrary> dalmesz_;
};
