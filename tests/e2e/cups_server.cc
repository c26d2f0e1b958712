#include "cups_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#ifndef DRIBLOTO_SOURCE_DIR
#error "DRIBLOTO_SOURCE_DIR must name the source tree"
#endif

namespace dribloto::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

const std::string kCupsDir = std::string(DRIBLOTO_SOURCE_DIR) + "/tests/e2e/cups";

// A loopback port that nothing listens on right now. Another process could take
// it before cupsd binds it; Start then retries with a new one.
int FreeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  close(fd);
  return port;
}

// Forks the start script with its output in DIR/log/start.log. The script
// execs cupsd, so the child's PID is the scheduler's and this process reaps it.
pid_t Spawn(const std::string& dir, int port) {
  fs::create_directories(dir + "/log");
  std::string log = dir + "/log/start.log";
  std::string script = kCupsDir + "/start-cupsd.sh";
  std::string port_text = std::to_string(port);
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    setpgid(0, 0);  // a Ctrl-C in the test's terminal is the test's business
    // A test killed at its timeout takes its scheduler with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execl("/bin/bash", "bash", script.c_str(), dir.c_str(), port_text.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stops `pid` with SIGTERM, then SIGKILL if it is still there after a while.
void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  auto deadline = Clock::now() + milliseconds(5000);
  while (Clock::now() < deadline) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

std::unique_ptr<CupsServer> CupsServer::Start(std::string* why) {
  if (geteuid() != 0) {
    *why = "the CUPS printing test needs root: cupsd runs as root and its filters as lp";
    return nullptr;
  }
  if (access("/usr/sbin/cupsd", X_OK) != 0 || system("command -v lpadmin lp lpstat >/dev/null")) {
    *why =
        "cupsd, lpadmin, lp or lpstat is missing (packages cups-daemon, cups-client, "
        "cups-bsd; scripts/setup installs them)";
    return nullptr;
  }
  char pattern[] = "/tmp/dribloto-cups-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    *why = "cannot make a temporary folder";
    return nullptr;
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    int port = FreeLoopbackPort();
    pid_t pid = Spawn(pattern, port);
    std::unique_ptr<CupsServer> server(new CupsServer(pattern, port, pid));
    auto deadline = Clock::now() + milliseconds(10000);
    while (Clock::now() < deadline) {
      if (server->Answers()) return server;
      if (waitpid(pid, nullptr, WNOHANG) == pid) break;  // it gave up, perhaps on the port
      std::this_thread::sleep_for(milliseconds(50));
    }
    *why = "cupsd did not come up: " + ReadWhole(std::string(pattern) + "/log/start.log") +
           server->ErrorLog();
    server->dir_.clear();  // the destructor stops it; the folder serves the next attempt
  }
  fs::remove_all(pattern);
  return nullptr;
}

CupsServer::CupsServer(std::string dir, int port, pid_t pid)
    : dir_(std::move(dir)), address_("127.0.0.1:" + std::to_string(port)), pid_(pid) {}

CupsServer::~CupsServer() {
  Stop(pid_);
  if (!dir_.empty()) {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
}

int CupsServer::Command(const std::string& command, std::string* output) const {
  std::string line = "export CUPS_SERVER=" + address_ + "; { " + command + "; } 2>&1";
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return -1;
  output->clear();
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool CupsServer::Answers() const {
  std::string out;
  return Command("lpstat -r", &out) == 0 && out.find("scheduler is running") != std::string::npos;
}

bool CupsServer::AddFileQueue(const std::string& name, const std::string& output,
                              std::string* why) {
  std::string out;
  std::string command =
      "lpadmin -p " + name + " -v file://" + output + " -P " + kCupsDir + "/passthrough.ppd -E";
  if (Command(command, &out) != 0) {
    *why = "lpadmin failed: " + out + ErrorLog();
    return false;
  }
  return true;
}

bool CupsServer::WaitUntilIdle(milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  std::string out;
  do {
    if (Command("lpstat -o", &out) == 0 && out.empty()) return true;
    std::this_thread::sleep_for(milliseconds(50));
  } while (Clock::now() < deadline);
  return false;
}

std::string CupsServer::ErrorLog() const {
  return ReadWhole(dir_ + "/log/error_log");
}

}  // namespace dribloto::e2e
