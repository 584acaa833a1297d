# The social services of the server: the clients' event streams, friends with presence, push
# messaging by topic and the notification relay of challenges.
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(services_social STATIC
  ${CMAKE_CURRENT_LIST_DIR}/events/EventHub.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/EventStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/EventStreamResponse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events/ServerEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/friends/FriendsService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/friends/Presence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/friends/SocialRoutes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/friends/SqliteSocialStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notify/NotificationRelay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notify/NotificationRelayServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/push/PushService.cpp)
target_include_directories(services_social PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(services_social PUBLIC nlohmann_json::nlohmann_json spdlog::spdlog PkgConfig::HTTPLIB OpenSSL::SSL
  PRIVATE SQLite::SQLite3)
wg_warnings(services_social)
