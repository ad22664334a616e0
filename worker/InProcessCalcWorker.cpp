/*
 * Runs calculation workers inside this process, with each simulated worker process being a Process
 * object that starts one thread per request and refuses new work once its report gate is closed.
 * The host and every Process share one State. It holds the ids, a running flag per id, weak links
 * to the processes, the request count and the list of request threads. CreateWorker hands each
 * worker the current Process and makes a new one, with the next id, once the current one has
 * ended. WaitForProcessEnd waits on State's condition variable, and the destructor ends every live
 * process before joining all request threads.
 */
#include "worker/InProcessCalcWorker.h"

#include <list>

#include "platform/Event.h"
#include "worker/RequestThreadPool.h"
#include <thread>
#include <vector>

// `lock` guards the maps and counters, while `threadsLock` guards only the thread list, so a
// request can be registered and reaped without taking `lock`.
struct CInProcessWorkerHost::State {
    std::mutex lock;
    std::condition_variable processEnded;
    std::map<int, bool> running;  // process id -> still running
    // Weak links, so the map does not keep ended processes alive, yet KillProcess and the
    // destructor can still reach live ones.
    std::map<int, std::weak_ptr<Process>> processes;
    int nextProcessId = 70001;
    int requestCount = 0;
    bool createFails = false;

    struct RequestThread {
        std::thread thread;
        // Shared with the thread's lambda and set only after the work returns, so Reap(false)
        // joins only threads whose join cannot block.
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex threadsLock;
    std::list<RequestThread> threads;

    // Joins the threads that have finished (all of them when `all`).
    void Reap(bool all) {
        std::list<RequestThread> finished;
        {
            std::lock_guard guard(threadsLock);
            for (auto it = threads.begin(); it != threads.end();) {
                // Taken before the splice, because splice moves `it` into `finished`.
                auto next = std::next(it);
                if (all || it->done->load())
                    finished.splice(finished.end(), threads, it);
                it = next;
            }
        }
        // Joins happen after threadsLock is released, so a join that waits cannot block other
        // threads registering.
        for (auto& t : finished)
            t.thread.join();
    }
};

class CInProcessWorkerHost::Process : public IWorkerProcess {
public:
    Process(std::shared_ptr<State> state, int id)
        : m_state(std::move(state)), m_id(id), m_gate(std::make_shared<CReportGate>()) {}

    int ProcessId() const override { return m_id; }

    bool StartRequestThread(std::function<void()> work) override {
        if (m_gate->IsClosed())
            return false;
        // Joins finished threads on each start so the list holds only unjoined ones.
        m_state->Reap(false);
        auto done = std::make_shared<std::atomic<bool>>(false);
        try {
            std::thread thread([work = std::move(work), done] {
                RunRequestWork(work);
                done->store(true);
            });
            std::lock_guard guard(m_state->threadsLock);
            m_state->threads.push_back({std::move(thread), done});
        } catch (const std::exception&) {
            return false;
        }
        std::lock_guard guard(m_state->lock);
        ++m_state->requestCount;
        return true;
    }

    bool EndProcess() override {
        End();
        return true;
    }

    std::shared_ptr<CReportGate> ReportGate() override { return m_gate; }

    void End() {
        // Closing the gate first makes IsRunning false and StartRequestThread refuse before
        // waiters are woken.
        m_gate->Close();
        {
            std::lock_guard guard(m_state->lock);
            m_state->running[m_id] = false;
        }
        m_state->processEnded.notify_all();
    }

    bool IsRunning() const { return !m_gate->IsClosed(); }

private:
    std::shared_ptr<State> m_state;
    int m_id;
    std::shared_ptr<CReportGate> m_gate;
};

CInProcessWorkerHost::CInProcessWorkerHost() : m_state(std::make_shared<State>()) {}

// Processes are gathered under the lock and ended outside it, because End takes the same
// non-recursive mutex.
CInProcessWorkerHost::~CInProcessWorkerHost() {
    std::vector<std::shared_ptr<Process>> live;
    {
        std::lock_guard guard(m_state->lock);
        for (auto& [id, weak] : m_state->processes)
            if (auto process = weak.lock())
                live.push_back(std::move(process));
    }
    for (auto& process : live)
        process->End();
    m_state->Reap(true);
}

std::shared_ptr<CInProcessWorkerHost::Process> CInProcessWorkerHost::CurrentProcess() {
    std::lock_guard guard(m_state->lock);
    // For example, after KillProcess(70001) the next call makes process 70002.
    if (!m_current || !m_current->IsRunning()) {
        const int id = m_state->nextProcessId++;
        m_current = std::make_shared<Process>(m_state, id);
        m_state->running[id] = true;
        m_state->processes[id] = m_current;
    }
    return m_current;
}

bool CInProcessWorkerHost::IsRegistered(const std::string& progId) { return progId == kCalcWorkerProgId; }

HRESULT CInProcessWorkerHost::CreateWorker(const std::string& progId, std::shared_ptr<ICalcWorker>* worker) {
    if (!worker)
        return E_POINTER;
    // Cleared first, so every failure return leaves the worker empty.
    worker->reset();
    {
        std::lock_guard guard(m_state->lock);
        if (m_state->createFails)
            return E_FAIL;
    }
    if (!IsRegistered(progId))
        return E_FAIL;
    *worker = std::make_shared<CCalcWorker>(CurrentProcess());
    return S_OK;
}

bool CInProcessWorkerHost::WaitForProcessEnd(int processId, std::chrono::milliseconds timeout) {
    std::unique_lock guard(m_state->lock);
    const auto ended = [&] {
        const auto it = m_state->running.find(processId);
        // An id never handed out counts as ended, so the wait returns true at once.
        return it == m_state->running.end() || !it->second;
    };
    // On timeout the predicate is evaluated once more, and its value is returned.
    return m_state->processEnded.wait_for(guard, timeout, ended);
}

bool CInProcessWorkerHost::AwaitReport(int wakeFd, std::chrono::milliseconds timeout) {
    return WaitUntilReadable(wakeFd, timeout);
}

void CInProcessWorkerHost::KillProcess(int processId) {
    std::shared_ptr<Process> process;
    {
        std::lock_guard guard(m_state->lock);
        const auto it = m_state->processes.find(processId);
        if (it != m_state->processes.end())
            process = it->second.lock();
    }
    // End is called outside the lock, since it locks State itself.
    if (process)
        process->End();
}

int CInProcessWorkerHost::CurrentProcessId() { return CurrentProcess()->ProcessId(); }

int CInProcessWorkerHost::RequestCount() const {
    std::lock_guard guard(m_state->lock);
    return m_state->requestCount;
}

void CInProcessWorkerHost::SetCreateFails(bool fails) {
    std::lock_guard guard(m_state->lock);
    m_state->createFails = fails;
}
