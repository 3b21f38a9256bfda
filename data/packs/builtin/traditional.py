"""Simplified to traditional characters, for the zh_tw table written from
the zh_cn texts. It covers the characters those texts use; a character
without an entry is the same in both scripts (or left as written). A
simplified character that stands for several traditional ones takes its
usual form from MAP, and the words that need another from PHRASES."""

PAIRS = (
    "宝寶开開吗嗎数數请請会會级級个個战戰务務时時无無护護获獲奖獎币幣击擊励勵体體购購来來宠寵游遊戏戲锅鍋进進"
    "买買该該关關费費这這没沒员員领領补補点點试試败敗饪飪余餘视視频頻盘盤动動张張环環录錄发發观觀强強将將"
    "账帳号號间間险險签簽长長现現载載据據启啟结結额額斗鬥厨廚满滿给給说說复復胜勝标標货貨铁鐵装裝当當抢搶"
    "经經验驗连連检檢读讀设設错錯备備创創职職贡貢献獻过過双雙于於传傳组組暂暫猫貓让讓赛賽两兩换換简簡后後"
    "码碼编編辑輯单單销銷岛島记記资資准準赢贏总總刚剛诗詩够夠毕畢层層问問题題响響应應识識别別断斷权權样樣"
    "栏欄还還条條丰豐饱飽维維尽盡积積网網络絡损損坏壞误誤欢歡确確难難赠贈侦偵绑綁价價篮籃车車输輸称稱帜幟"
    "荐薦么麼选選择擇预預览覽礼禮广廣阶階乐樂释釋语語闭閉师師为為处處赚賺随隨们們从從爱愛几幾弃棄毁毀锁鎖"
    "类類岗崗争爭夺奪继繼续續储儲础礎场場线線碍礙雾霧节節转轉达達庆慶专專属屬园園摊攤头頭训訓军軍谢謝钻鑽"
    "执執东東气氣图圖华華术術实實儿兒离離认認议議变變门門闻聞阳陽阴陰队隊际際陆陸颗顆鸡雞鱼魚鲜鮮"
    "汤湯饭飯饼餅烧燒热熱灯燈炉爐锦錦药藥虽雖边邊远遠运運适適须須顺順顾顧"
    "与與业業丢丟乱亂仅僅伤傷冻凍块塊墙牆对對屿嶼弹彈测測绍紹许許证證邮郵顶頂唤喚拥擁内內里裡"
    "烬燼风風涟漣叶葉红紅盐鹽极極种種喂餵"
    "钟鐘银銀独獨卫衛却卻参參剂劑宫宮寿壽肠腸酱醬荆荊蓟薊袭襲横橫详詳页頁湾灣触觸"
)

# Words whose character takes another traditional form than MAP gives it
# (只 隻, 周 週, 御 禦, 制 製, 占 佔, 布 佈, 复 複, 签 籤, 获 穫); the longest
# word starting at a place wins.
PHRASES = {
    "一只": "一隻", "本周": "本週", "每周": "每週", "一周": "一週", "防御": "防禦", "制造": "製造",
    "占用": "佔用", "布置": "佈置", "复制": "複製", "签子": "籤子", "串签": "串籤", "竹签": "竹籤",
    "喂饱": "餵飽", "尽快": "儘快", "灶台": "灶臺", "望台": "望臺", "收获": "收穫",
}
# The words a Taiwan reader writes otherwise than the mainland (the
# regional phrases a phrase-aware conversion gives: 服务器 伺服器, 登录 登入,
# 视频 影片 ...); check_traditional.py holds the table to that conversion.
PHRASES.update({
    "服务器": "伺服器", "登录": "登入", "视频": "影片", "打开": "開啟", "数据": "資料", "创建": "建立",
    "设置": "設定", "信息": "資訊", "网络": "網路", "文件": "檔案", "连接": "連線", "加载": "載入",
    "发送": "傳送", "保存": "儲存", "搜索": "搜尋", "消息": "訊息", "通过": "透過", "点击": "點選",
    "查看": "檢視", "信号": "訊號", "支持": "支援", "存储": "儲存", "在线": "線上", "字符": "字元",
    "设备": "裝置", "磁盘": "磁碟",
    # "Passed", not "by way of": the level's own word.
    "关卡通过": "關卡通過",
    # A Taiwan screen logs out (登出), and a store's first purchase is a
    # first top-up (首儲), not the mainland's 首充.
    "退出登录": "登出", "首充": "首儲",
    # A Taiwan screen fetches (取得) what is current (目前), and signs in
    # through a store's channel (管道).
    "获取": "取得", "当前": "目前", "渠道": "管道",
})
_LONGEST = max(len(word) for word in PHRASES)

MAP = {PAIRS[i]: PAIRS[i + 1] for i in range(0, len(PAIRS), 2)}


def to_traditional(text):
    out = []
    i = 0
    while i < len(text):
        for n in range(min(_LONGEST, len(text) - i), 1, -1):
            word = PHRASES.get(text[i:i + n])
            if word:
                out.append(word)
                i += n
                break
        else:
            out.append(MAP.get(text[i], text[i]))
            i += 1
    return "".join(out)
