#pragma once
// A throwaway PostgreSQL cluster for tests: initdb in a temporary folder, a server that listens
// only on a Unix socket in that folder, removed when the object goes.
#include <string>

namespace wgtest {

/// Starts a cluster when the PostgreSQL server binaries are installed. As root the cluster runs
/// as the "postgres" system user (or "nobody"), since PostgreSQL refuses to run as root.
class PostgresCluster {
 public:
  PostgresCluster();
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  /// True when the cluster runs; else `problem` says why.
  bool running() const { return running_; }
  /// Why the cluster does not run ("" when it does).
  const std::string& problem() const { return problem_; }
  /// True when the cause is missing server binaries (the only reason to skip).
  bool binariesMissing() const { return binariesMissing_; }
  /// Stops the server at once (the folder stays until the object goes).
  void Stop();
  /// Starts the stopped server again on the same data; false when it fails.
  bool Start();
  /// A libpq connection string for the cluster's "postgres" database.
  std::string connection() const;

 private:
  int Run(const std::string& command) const;

  std::string bin_;     // the folder of initdb and pg_ctl
  std::string folder_;  // data, socket and log
  std::string user_;    // the system user the server runs as ("" for ourselves)
  int port_ = 5432;     // names the socket file only: no TCP port is opened
  bool running_ = false;
  bool binariesMissing_ = false;
  std::string problem_;
};

}  // namespace wgtest
