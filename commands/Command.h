// A command: what a button runs, written once for every backend as a coroutine that may pause.
// On the desktop a pause runs the paced wait's nested event loop to its end, so a command runs
// from its start to its end inside the handler that started it, as it always has. In a browser,
// which has no nested loop, a pause suspends the command and the browser's timer resumes it.
#pragma once

#include "Coroutine.h"

#include <exception>
#include <optional>
#include <utility>

template <class T> class TCommand;

class TCommandPromiseBase {
public:
    // Started by RunCommand or by the command that awaits it, not by being called.
    co::suspend_always initial_suspend() noexcept { return {}; }

    // Goes on with the command that awaited this one, if that one suspended meanwhile. Not by a
    // symmetric transfer, which WebAssembly without tail calls cannot do: the commands nest only a
    // few deep, so a frame of the stack for each is no cost.
    struct TFinal {
        bool await_ready() noexcept { return false; }
        template <class P> void await_suspend(co::coroutine_handle<P> done) noexcept {
            if (done.promise().AwaitingSuspended)
                done.promise().Awaiting.resume();
        }
        void await_resume() noexcept {}
    };
    TFinal final_suspend() noexcept { return {}; }

    void unhandled_exception() { error = std::current_exception(); }
    void RethrowError() const {
        if (error)
            std::rethrow_exception(error);
    }

    co::coroutine_handle<> Awaiting;
    bool AwaitingSuspended = false;

private:
    std::exception_ptr error;
};

template <class T> class TCommandPromise : public TCommandPromiseBase {
public:
    TCommand<T> get_return_object();
    void return_value(T result) { value = std::move(result); }
    T Result() {
        RethrowError();
        return std::move(*value);
    }

private:
    std::optional<T> value;
};

template <> class TCommandPromise<void> : public TCommandPromiseBase {
public:
    TCommand<void> get_return_object();
    void return_void() {}
    void Result() const { RethrowError(); }
};

template <class T = void> class [[nodiscard]] TCommand {
public:
    using promise_type = TCommandPromise<T>;
    using THandle = co::coroutine_handle<promise_type>;

    explicit TCommand(THandle handle) : handle(handle) {}
    TCommand(TCommand&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    TCommand& operator=(TCommand&&) = delete;
    ~TCommand() {
        if (handle)
            handle.destroy();
    }

    // Awaited by another command, it runs as part of that one and gives it its result, or raises
    // its error there. The awaiting command suspends only when this one paused on the way.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<> awaiting) {
        handle.promise().Awaiting = awaiting;
        handle.resume();
        if (handle.done())
            return false;
        handle.promise().AwaitingSuspended = true;
        return true;
    }
    T await_resume() { return handle.promise().Result(); }

    co::coroutine_handle<> Handle() const { return handle; }
    bool Done() const { return handle.done(); }
    T Result() { return handle.promise().Result(); }

private:
    THandle handle;
};

template <class T> TCommand<T> TCommandPromise<T>::get_return_object() {
    return TCommand<T>(TCommand<T>::THandle::from_promise(*this));
}

inline TCommand<void> TCommandPromise<void>::get_return_object() {
    return TCommand<void>(TCommand<void>::THandle::from_promise(*this));
}

// Runs a command that a handler started. Only the command started last goes on after a pause: one
// started inside another's pause runs to its end before the one below it resumes. An error the
// command raises is raised here once it has ended, on the desktop and in the browser's first step
// alike; in the browser a later step's error is shown as a handler's is.
void RunCommand(TCommand<> command);
