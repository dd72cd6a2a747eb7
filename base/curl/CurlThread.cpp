#include "base/curl/CurlThread.h"

#include <QThread>

#include <curl/curl.h>

#include <mutex>

TCurlThread::TCurlThread() : thread_(new QThread), context_(new QObject)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    context_->moveToThread(thread_);
    thread_->start();
}

TCurlThread::~TCurlThread()
{
    Stop({});
}

void TCurlThread::Post(std::function<void()> job)
{
    QMetaObject::invokeMethod(context_, std::move(job), Qt::QueuedConnection);
}

void TCurlThread::Stop(std::function<void()> last)
{
    if (thread_ == nullptr)
        return;
    QMetaObject::invokeMethod(context_, [last = std::move(last), thread = thread_] {
        if (last)
            last();
        thread->quit();
    }, Qt::QueuedConnection);
    thread_->wait();
    delete context_;
    delete thread_;
    context_ = nullptr;
    thread_ = nullptr;
}
