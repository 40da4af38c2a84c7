#pragma once
#include "browser/infocard_worker.h"
#include "loading/infocard_markup.h"

#include <functional>
#include <shared_mutex>
#include <string>
#include <vector>

class CJobRunner;
class IInfocardSource;

// The infocard worker: turns the latest request's ids into the pane's HTML off the window's
// thread, below normal priority, and hands it to its target on the window's thread. Each request
// replaces the one before, so only the latest selection is shown. Called on the window's thread.
class CInfoThread : public IInfocardWorker {
public:
    using Target = std::function<void(std::string html)>;

    // loadGate is held shared while a text is made, so that a reload (which holds it alone)
    // never changes the resource libraries under the worker.
    CInfoThread(IInfocardSource& source, std::shared_mutex& loadGate, CJobRunner& jobs);
    CInfoThread(const CInfoThread&) = delete;
    CInfoThread& operator=(const CInfoThread&) = delete;

    void RequestInfocards(std::vector<uint32_t> ids) override;
    void SetEnabled(bool enabled) override;
    // Where finished texts go, and whether the pane is shown. A shown pane gets the pending
    // request's text at once.
    void SetTarget(Target target, bool enabled);
    // The conversion of the texts made from now on.
    void SetStyle(InfocardStyle style) { style_ = style; }
    InfocardStyle style() const { return style_; }

private:
    // Makes the pending request's text, when the pane is shown and has a target.
    void produce();

    IInfocardSource& source_;
    std::shared_mutex& loadGate_;
    CJobRunner& jobs_;
    std::vector<uint32_t> pending_;
    bool enabled_ = false;
    Target target_;
    InfocardStyle style_ = InfocardStyle::Specified;
};
