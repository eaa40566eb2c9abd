/*
 * Assembles the Japanese panel messages from fixed mark-up and the caller's values. The two
 * unreadable-data messages share one block of restart steps, and the save variant appends a third
 * step about the backup. sqlError() passes its text arguments through the escape helper, while the
 * other methods insert their strings as given, so those must already be fit for mark-up.
 */
#include "system/StoragePanelTexts.h"

#include "platform/display/HtmlTextParser.h"

namespace tovinka::system {

namespace {

constexpr const char* kIdeographicSpace = "\u3000";
// Shared by masterUnreadable() and saveUnreadable(); a change here shows in both panels.
constexpr const char* kStepsOneAndTwo =
    "<br> 【手順その１】<br>アプリを再起動してください。<br>"
    "<br> "
    "【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>"
    "端末の電源を再起動し、アプリを起動してください。<br>";

std::string htmlEscape(const std::string& text) {
    return platform::HtmlTextParser::escape(text);
}

}  // namespace

std::string StoragePanelTexts::freeSpaceShort(const std::string& freeBytes) {
    return "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：" + freeBytes + " byte";
}

std::string StoragePanelTexts::writeFailed(const std::string& freeBytes) {
    return "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>"
           "残容量：" +
           freeBytes + " byte";
}

std::string StoragePanelTexts::masterUnreadable() {
    // Starting from a std::string makes each + a concatenation; two plain literals cannot be
    // added.
    return std::string("<br> エラーコード：") + "3" + kIdeographicSpace +
           "マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + kStepsOneAndTwo;
}

std::string StoragePanelTexts::saveUnreadable(int code, const std::string& backupTime) {
    return std::string("<br> エラーコード：") + std::to_string(code) + kIdeographicSpace + "\t" +
           "セーブデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + kStepsOneAndTwo +
           "<br> "
           "【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>"
           "バックアップデータを使用します。<br>" +
           "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" + backupTime +
           "】 までのデータになります。以降のデータは消失します。<br>" +
           "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。";
}

std::string StoragePanelTexts::externalSaveMissing(const std::string& backupTime) {
    return "SDカードにデータが存在していませんが、本体にバックアップデータが存在します。<br>"
           "バックアップデータを使用する場合はボタンを押してください<br>バックアップファイルの最終更新日時" +
           backupTime;
}

std::string StoragePanelTexts::sqlError(const std::string& sql, const std::string& paramText, int code,
                                        const std::string& message, const std::string& fullText,
                                        bool withStatement) {
    std::string text = "SQLエラー<br>-------------------<br>";
    // Each part is escaped separately, before the "<br>" tags are joined on, so the panel's own
    // line breaks keep working as tags.
    if (withStatement) text += htmlEscape(sql) + " <br>-------------------<br>" + "<br>" + htmlEscape(paramText);
    // Without the statement, code 5 and message "locked" continue the heading as
    // "<br>5<br>locked<br>", followed by the full text.
    text += "<br>" + std::to_string(code) + "<br>" + htmlEscape(message) + "<br>" + htmlEscape(fullText);
    return text;
}

}  // namespace tovinka::system
