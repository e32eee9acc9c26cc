#pragma once
// A fixed set of worker threads that do a hub's slow work (the logins' password checks, the
// connections' secure set-ups) away from its loop: the loop hands the jobs in and takes the
// answers out, and sleeps on WakeHandle, which is readable while answers wait. Background work
// (a crowd's set-ups) runs at a lower priority than the loop, which serves everybody: it takes
// the time the loop leaves, not the loop's.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine::net {

template <class Job, class Answer>
class HubWorkers {
public:
    using Work = std::function<Answer(Job&)>;
    // What becomes of a job dropped without its work (at Stop): a password wiped.
    using Drop = std::function<void(Job&)>;

    // workers: 0 takes the hardware's threads less one (at least one). queueLimit: the jobs that
    // may wait at most (0: no limit). background: the workers yield to the loop.
    HubWorkers(int workers, Work work, std::size_t queueLimit = 0, Drop drop = {}, bool background = true)
        : m_Work(std::move(work)), m_Drop(std::move(drop)), m_QueueLimit(queueLimit), m_Background(background) {
        if (workers <= 0)
            workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
        if (::pipe2(m_Wake, O_NONBLOCK | O_CLOEXEC) != 0)
            m_Wake[0] = m_Wake[1] = -1;
        for (int i = 0; i < workers; ++i)
            m_Workers.emplace_back([this] { Run(); });
    }
    HubWorkers(const HubWorkers&) = delete;
    HubWorkers& operator=(const HubWorkers&) = delete;
    ~HubWorkers() {
        Stop();
        for (int fd : m_Wake)
            if (fd >= 0)
                ::close(fd);
    }

    int Workers() const { return static_cast<int>(m_Workers.size()); }
    // Queues the job (moved from only when taken); false when the queue is full or stopping.
    bool Submit(Job& job) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Stopping || (m_QueueLimit && m_Queue.size() >= m_QueueLimit))
                return false;
            m_Queue.push_back(std::move(job));
        }
        m_Ready.notify_one();
        return true;
    }
    // The answers that came since the last call.
    std::vector<Answer> Collect() {
        if (m_Wake[0] >= 0) {
            char drain[64];
            while (::read(m_Wake[0], drain, sizeof(drain)) > 0) {
            }
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<Answer> answers;
        answers.swap(m_Answers);
        return answers;
    }
    // Readable while answers wait (-1 when no pipe could be made).
    int WakeHandle() const { return m_Wake[0]; }
    // Drops the jobs that wait and joins the workers (each finishes the job it runs; its answer
    // is dropped).
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stopping = true;
            if (m_Drop)
                for (Job& job : m_Queue)
                    m_Drop(job);
            m_Queue.clear();
        }
        m_Ready.notify_all();
        for (std::thread& worker : m_Workers)
            if (worker.joinable())
                worker.join();
        m_Workers.clear();
    }

private:
    void Run() {
        // A nicer thread (the loop keeps the priority it has); refused, it works as it is.
        if (m_Background)
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), BackgroundNice);
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_Ready.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
                if (m_Stopping)
                    return;
                job = std::move(m_Queue.front());
                m_Queue.pop_front();
            }
            Answer answer = m_Work(job);
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_Stopping)
                    return;
                m_Answers.push_back(std::move(answer));
            }
            if (m_Wake[1] >= 0) {
                const char one = 1;
                [[maybe_unused]] const ssize_t n = ::write(m_Wake[1], &one, 1); // a full pipe already wakes
            }
        }
    }

    static constexpr int BackgroundNice = 10;
    Work m_Work;
    Drop m_Drop;
    std::size_t m_QueueLimit;
    bool m_Background;
    std::mutex m_Mutex;
    std::condition_variable m_Ready;
    std::deque<Job> m_Queue;
    std::vector<Answer> m_Answers;
    bool m_Stopping = false;
    std::vector<std::thread> m_Workers;
    int m_Wake[2] = {-1, -1};
};

} // namespace engine::net
