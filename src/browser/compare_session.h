#pragma once
#include "browser/thread_mailbox.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "shell/message_sink.h"
#include "views/list_diff.h"
#include "views/list_sources.h"

#include <QObject>
#include <QString>

class CJobRunner;

#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

// Another install beside the one in use, for a comparison: a store and loader of its own, loaded
// as a background job, and the changes tables of the install in use against it, made as jobs too
// while the store in use is read under its load gate. One of those runs at a time; the window
// never waits for one. Called on the window's thread.
class CCompareSession : public QObject, private IMessageSink {
    Q_OBJECT
public:
    CCompareSession(CGameData& store, INameSource& names, std::shared_mutex& gate, CJobRunner& jobs);

    // Starts loading the install in folder, with cacheFile as its cache (empty: none); only while
    // not busy. Whatever was compared before is gone.
    void load(const std::string& folder, const std::string& cacheFile);
    // A load or a table is being made.
    bool busy() const { return busy_; }
    // The last load gave something to compare: it succeeded, or read records despite a failure.
    bool loaded() const { return loaded_; }
    const std::string& folder() const { return folder_; }

    // Asks for the changes table of a list (one of diffListNames); changesReady follows, unless
    // the install in use starts a load first.
    void requestChanges(const std::string& list);
    // The table changesReady announced.
    std::vector<ChangeRow> takeChanges() { return std::move(changes_); }
    // The install in use starts or ends a load: a table made from its records before is dropped,
    // and none is made while it loads.
    void setMainLoading(bool loading);

signals:
    void loadFinished(bool loaded);
    void changesReady(const QString& list);
    void busyChanged();
    // A box of the other install's loader, on the window's thread; the loader does not wait for it.
    void message(const QString& text, MessageIcon icon);

private:
    // The other loader's sink: boxes go to the window without waiting, status texts are its own.
    void showMessage(const std::string& text, MessageIcon icon) override;
    void postStatus(const std::string&) override {}

    void startNextTable();

    CGameData& store_;
    INameSource& names_;
    std::shared_mutex& gate_;
    CGameData otherStore_;
    CTools otherTools_;
    std::unique_ptr<INameSource> otherNames_;
    std::string folder_;
    CJobRunner& jobs_;
    bool busy_ = false;
    bool loaded_ = false;
    bool mainLoading_ = false;
    std::optional<std::string> wanted_; // the list asked for and not yet made
    std::vector<ChangeRow> changes_;
    CThreadMailbox mailbox_; // the boxes of the other load's thread
};
