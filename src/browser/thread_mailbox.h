#pragma once
#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

// Calls made on any thread that run on this object's thread, in the order posted; those still
// waiting when it ends are dropped. The calls and what they carry pass under a lock of the
// standard library's: Qt's own queue lock is not seen by the thread sanitizer in an uninstrumented
// Qt, so a functor posted through Qt alone looks raced, and its report hides real ones.
class CThreadMailbox : public QObject {
    Q_OBJECT
public:
    explicit CThreadMailbox(QObject* parent = nullptr) : QObject(parent) {}

    void post(std::function<void()> call);

private slots:
    void deliver();

private:
    std::mutex lock_;
    std::deque<std::function<void()>> calls_;
};
