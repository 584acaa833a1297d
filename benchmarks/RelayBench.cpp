// The relay under load on loopback: datagrams per second through it and the latency it adds.
//
//   relay_bench [--clients 200] [--seconds 5] [--window 8] [--threads 4]
//
// The clients pair up in allocations of two; each sends `window` datagrams to its partner, who
// echoes each one back; every echo sends the next. Throughput counts the datagrams the relay
// delivered; latency is the round trip of a datagram and its echo. The added latency is the
// relay's idle round trip (one pair, window 1) less a direct ENet round trip on loopback.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <enet/enet.h>
#include <spdlog/spdlog.h>

#include "platform/EnetLibrary.h"
#include "platform/RelayTransport.h"
#include "server/relay/RelayServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::RelayDatagram;
using platform::RelayTransport;

// The defaults of a run without arguments; Parse overrides them flag by flag.
struct Options {
  int clients = 200;
  double seconds = 5;
  int window = 8;
  int threads = 4;
};

// Reads the arguments two by two, a flag and then its value, so a last argument with no value
// after it is not looked at. An unknown flag in a flag's place prints the usage and ends the
// program with status 2.
Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const double v = std::atof(argv[i + 1]);
    // Clients work in pairs, so the count is rounded down to an even number and is at least 2: 7
    // gives 6, and 1 gives 0, which max raises to 2.
    if (a == "--clients") o.clients = std::max(2, static_cast<int>(v) / 2 * 2);
    else if (a == "--seconds") o.seconds = v;
    else if (a == "--window") o.window = std::max(1, static_cast<int>(v));
    else if (a == "--threads") o.threads = std::max(1, static_cast<int>(v));
    else {
      std::fprintf(stderr, "usage: relay_bench [--clients N] [--seconds S] [--window W] [--threads T]\n");
      std::exit(2);
    }
  }
  return o;
}

// Steady time, so a change of the wall clock cannot distort a round trip. The stamps mean
// something only inside this process, which is enough because both ends of every pair live here.
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// One member that echoes what its partner sends and measures the round trips of its own.
struct BenchMember {
  // These fields have no lock: once the workers start, only the group's own worker touches them,
  // and Run reads the results after joining the workers.
  RelayTransport transport;
  std::uint32_t partner = 0;
  bool joined = false;
  std::uint64_t delivered = 0;
  std::vector<double> rttUs;

  void Send(std::uint8_t kind, std::int64_t stamp) {
    // Byte 0 is the kind (0 a fresh datagram, 1 an echo), bytes 1 to 8 are the send time, and the
    // rest stays zero. The size matches the payload in DirectRoundTrips, so that the two round
    // trips can be compared.
    std::vector<std::uint8_t> payload(64, 0);
    payload[0] = kind;
    std::memcpy(payload.data() + 1, &stamp, sizeof stamp);
    transport.Send(partner, 0, payload);
  }
};

// The members live on the heap because the handlers set in Wire keep a reference to them; their
// addresses must hold while the vectors of pairs are moved.
struct Pair {
  std::unique_ptr<BenchMember> a = std::make_unique<BenchMember>();
  std::unique_ptr<BenchMember> b = std::make_unique<BenchMember>();
};

// Sets the handlers that keep the traffic going without a send loop: each datagram that arrives
// causes exactly one new send. MakePairs calls this before Connect, so the handlers are in place
// for the first event.
void Wire(BenchMember& m, std::atomic<bool>& measuring) {
  auto& e = m.transport.events();
  e.connected = [] {};
  e.memberJoined = [&m](std::uint32_t id) { m.partner = id, m.joined = true; };
  e.memberLeft = [](std::uint32_t) {};
  e.disconnected = [] { std::fprintf(stderr, "relay_bench: a client lost its connection\n"); };
  e.datagram = [&m, &measuring](std::uint32_t, std::uint8_t, const std::vector<std::uint8_t>& payload) {
    std::int64_t stamp = 0;
    // The stamp starts at an odd offset, so it is copied out, not read through a cast pointer.
    std::memcpy(&stamp, payload.data() + 1, sizeof stamp);
    if (measuring) ++m.delivered;
    if (payload[0] == 0) {
      // The echo carries the sender's own stamp back, so the round trip needs no state kept per
      // datagram.
      m.Send(1, stamp);  // echo
    } else {
      if (measuring) m.rttUs.push_back(static_cast<double>(NowNs() - stamp) / 1000.0);
      // A fresh datagram replaces the one that just came home, which keeps the number in flight at
      // the window.
      m.Send(0, NowNs());
    }
  };
}

std::vector<Pair> MakePairs(services::RelayAllocations& allocations, std::uint16_t port, int count,
                            std::atomic<bool>& measuring) {
  std::vector<Pair> pairs(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto host = *allocations.Create("host" + std::to_string(i), 1).grant;
    const auto guest = *allocations.Join("guest" + std::to_string(i), host.joinCode).grant;
    for (auto [member, grant] : {std::pair{pairs[i].a.get(), host}, std::pair{pairs[i].b.get(), guest}}) {
      Wire(*member, measuring);
      member->transport.Connect({"127.0.0.1", port, RelayDatagram::Hex(grant.allocationId), grant.memberId,
                                 RelayDatagram::Hex(grant.key)});
    }
  }
  return pairs;
}

// Takes a copy to sort and picks the value at the rounded-down rank, without interpolation: for
// 100 values and p 0.99, 0.99 * 99 = 98.01 gives index 98. No values give 0.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

struct RunResult {
  double datagramsPerSecond = 0;
  std::vector<double> rttUs;
};

// Runs `pairs` pairs with `window` datagrams in flight each for `seconds`, on `threads` threads.
RunResult Run(services::RelayAllocations& allocations, std::uint16_t port, int pairCount, int window, double seconds,
              int threads) {
  // Declared before the groups, so it outlives the handlers that hold a reference to it.
  std::atomic<bool> measuring{false};
  std::atomic<bool> running{true};
  std::atomic<int> ready{0};
  std::vector<std::vector<Pair>> groups(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    // The first threads take the remainder: 100 pairs on 3 threads make 34, 33 and 33. With fewer
    // pairs than threads some groups are empty, and their workers count as ready at once.
    const int count = pairCount / threads + (t < pairCount % threads ? 1 : 0);
    groups[t] = MakePairs(allocations, port, count, measuring);
  }
  std::vector<std::thread> workers;
  for (auto& group : groups) {
    workers.emplace_back([&group, &running, &ready, window] {
      auto pollAll = [&] {
        for (auto& p : group) {
          p.a->transport.Poll();
          p.b->transport.Poll();
        }
      };
      // Sending needs the partner's id, which is known only once memberJoined has come, so both
      // ends are polled until each has seen the other.
      while (!std::all_of(group.begin(), group.end(), [](const Pair& p) { return p.a->joined && p.b->joined; })) {
        pollAll();
      }
      // Only side a starts datagrams. Side b just echoes, so its rttUs stays empty.
      for (auto& p : group)
        for (int w = 0; w < window; ++w) p.a->Send(0, NowNs());
      // Counted after the window is sent, so the warm-up begins with every pair under load.
      ++ready;
      while (running) pollAll();
      for (auto& p : group) {
        p.a->transport.Disconnect();
        p.b->transport.Disconnect();
      }
    });
  }
  while (ready < threads) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // warm up
  measuring = true;
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  // Cleared before running, so that nothing from the disconnecting phase is counted.
  measuring = false;
  // The real elapsed time is used because a sleep may last longer than asked.
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  running = false;
  for (auto& w : workers) w.join();

  RunResult result;
  std::uint64_t delivered = 0;
  for (auto& group : groups)
    for (auto& p : group) {
      // Side b counts the fresh datagrams and side a the echoes, so one full round trip adds two.
      delivered += p.a->delivered + p.b->delivered;
      result.rttUs.insert(result.rttUs.end(), p.a->rttUs.begin(), p.a->rttUs.end());
    }
  result.datagramsPerSecond = static_cast<double>(delivered) / elapsed;
  return result;
}

// Round trips of one 64-byte reliable datagram between two ENet hosts on loopback, no relay.
std::vector<double> DirectRoundTrips(double seconds) {
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  // Port 0 lets the system choose a free port, which is read back from the socket below for the
  // client to connect to.
  address.port = 0;
  ENetHost* server = enet_host_create(&address, 1, 1, 0, 0);
  ENetAddress bound{};
  enet_socket_get_address(server->socket, &bound);
  ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
  ENetPeer* peer = enet_host_connect(client, &bound, 1, 0);
  ENetEvent event;
  bool up = false;
  // One thread plays both hosts, so they are serviced in turn; the handshake needs answers from
  // each.
  while (!up) {
    enet_host_service(server, &event, 1);
    if (enet_host_service(client, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) up = true;
  }
  std::vector<double> rtts;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  std::vector<std::uint8_t> payload(64, 0);
  while (Clock::now() < end) {
    const auto sent = NowNs();
    enet_peer_send(peer, 0, enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
    // Sends the packet now; otherwise it would wait for the next service call and lengthen the
    // round trip.
    enet_host_flush(client);
    bool back = false;
    while (!back) {
      // A zero timeout polls without sleeping, so no wait is added to the measured time. Events
      // other than a received packet, such as the server's late connect event, are passed over.
      if (enet_host_service(server, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
        enet_peer_send(event.peer, 0, enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
        // A received packet belongs to the receiver and must be destroyed here, while a packet
        // that was sent is freed by ENet.
        enet_packet_destroy(event.packet);
        enet_host_flush(server);
      }
      if (enet_host_service(client, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
        enet_packet_destroy(event.packet);
        back = true;
      }
    }
    rtts.push_back(static_cast<double>(NowNs() - sent) / 1000.0);
  }
  enet_peer_reset(peer);
  enet_host_destroy(client);
  enet_host_destroy(server);
  return rtts;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  spdlog::set_level(spdlog::level::warn);
  // ENet has to be started before the relay, the transports or the direct hosts are created.
  platform::EnetLibrary::Start();
  services::RelayAllocations allocations;
  services::RelayServer relay(allocations, "127.0.0.1", 0, static_cast<std::size_t>(options.clients) + 16);

  // The three measurements run one after another, so the load cannot disturb the two idle ones,
  // which are capped at 2 seconds each.
  const auto direct = DirectRoundTrips(std::min(options.seconds, 2.0));
  const auto idle = Run(allocations, relay.port(), 1, 1, std::min(options.seconds, 2.0), 1);
  const auto load = Run(allocations, relay.port(), options.clients / 2, options.window, options.seconds, options.threads);
  // The same relay served the idle run too, so these counts cover both runs.
  const auto counters = relay.counters();

  std::printf("relay_bench: %d clients (%d allocations of two), window %d, %d client threads, %.1f s\n",
              options.clients, options.clients / 2, options.window, options.threads, options.seconds);
  std::printf("  datagrams delivered through the relay: %.0f per second\n", load.datagramsPerSecond);
  std::printf("  round trip under load: median %.0f us, p99 %.0f us\n", Percentile(load.rttUs, 0.5),
              Percentile(load.rttUs, 0.99));
  std::printf("  idle round trip: direct ENet median %.0f us, through the relay median %.0f us\n",
              Percentile(direct, 0.5), Percentile(idle.rttUs, 0.5));
  // A round trip crosses the relay twice, so the difference is halved: medians of 40 us direct and
  // 100 us relayed give 30 us.
  std::printf("  added latency per datagram (one way, idle): %.0f us\n",
              (Percentile(idle.rttUs, 0.5) - Percentile(direct, 0.5)) / 2);
  std::printf("  relay counters: relayed %llu, unauthenticated %llu, refused %llu\n",
              static_cast<unsigned long long>(counters.relayed), static_cast<unsigned long long>(counters.unauthenticated),
              static_cast<unsigned long long>(counters.refused));
  return 0;
}
