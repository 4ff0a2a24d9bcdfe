// Runs the built tovaro-report as a whole process, with extra environment variables, and
// collects its standard output, standard error and exit status. Linux only.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// run_report copies this null-terminated array into the child's environment, spawns the program,
// drains both of its pipes to their end and then collects the status. POSIX leaves the declaration
// to the program.
extern char** environ;

namespace reporttest {

struct Run {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads until no write end of the pipe is open any more, then closes `fd`, which the caller must
// not use again.
inline std::string drain(int fd) {
    std::string text;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// `environment` entries are "NAME=value", added to (or replacing) this process's own.
// `stdout_path`, when given, is opened for the child's standard output instead of a pipe.
inline Run run_report(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {},
                      const char* stdout_path = nullptr) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        // The comparison covers the name with its '=', so "PATH=" does not replace "PATHEXT=".
        // Each extra entry needs that '=': without one the compared length wraps to 0 and matches
        // everything.
        bool replaced = false;
        for (const auto& extra : environment)
            replaced |= entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    // These pointers borrow from `env`, `program` and `args`, which must stay unchanged until the
    // spawn.
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = TOVARO_REPORT_EXE;
    argv.push_back(program.data());
    std::vector<std::string> args = arguments;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Close-on-exec leaves the child just the copies made onto descriptors 1 and 2.
    int out_pipe[2], err_pipe[2];
    if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdout_path)
        posix_spawn_file_actions_addopen(&actions, 1, stdout_path, O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    pid_t pid = 0;
    int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The parent's write ends are closed next; held open, they would keep drain from ever seeing
    // the end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    if (rc != 0) throw std::runtime_error("cannot start " + program);

    Run run;
    // Both pipes are read at once: a child blocked on a full stderr pipe would never finish its
    // stdout.
    std::thread err_reader([&] { run.err = drain(err_pipe[0]); });
    run.out = drain(out_pipe[0]);
    err_reader.join();
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    // Death by a signal reads as in a shell: signal 9 gives 137.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return run;
}

// Gives a whole environment entry for run_report, not a bare path.
inline std::string fixture_root(const char* name) {
    return std::string("TOVARO_TEST_ROOT=") + TOVARO_FIXTURES + "/" + name;
}

}  // namespace reporttest
