#pragma once
// Runs the real game binary and collects what it printed.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

extern char** environ;

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the game with `args` in the folder `cwd` (empty: this process's), with `env` added to this process's
// environment. With a `killAt` text the game is killed (SIGKILL) as soon as its output shows that text;
// otherwise it runs to its end.
inline ProcessResult RunGame(const std::vector<std::string>& args, const std::string& cwd = "", const std::vector<std::string>& env = {},
                             const std::string& killAt = "") {
    std::vector<std::string> argv = {ATELIER_BINARY_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> envStrings = env;
    std::vector<char*> cenv;
    for (auto& e : envStrings) cenv.push_back(e.data());
    for (char** e = environ; *e; ++e) cenv.push_back(*e);
    cenv.push_back(nullptr);

    int pipefd[2];
    if (pipe(pipefd) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    ProcessResult result;
    if (rc != 0) {
        close(pipefd[0]);
        return result;
    }
    char buf[4096];
    ssize_t n;
    while ((killAt.empty() || result.output.find(killAt) == std::string::npos) && (n = read(pipefd[0], buf, sizeof buf)) > 0)
        result.output.append(buf, static_cast<size_t>(n));
    if (!killAt.empty()) kill(pid, SIGKILL);
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
